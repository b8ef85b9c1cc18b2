#pragma once
// Registers the turret and its bullets with their fields.
void RegisterTurretTypes();
