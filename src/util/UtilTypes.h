#pragma once
// Registers the scene types of the small widgets (toast, press feedback, clock text) by name.
void RegisterUtilTypes();
