#pragma once
// Registers the tanks in the battle slots, their bullets and the trigger that takes bullets back.
void RegisterTurretTypes();
