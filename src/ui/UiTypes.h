#pragma once
// Registers the panel framework and the small widgets (toast, press feedback, clock text) by name.
void RegisterUiTypes();
