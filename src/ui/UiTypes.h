#pragma once
// Registers the panel framework and the localising components with the type registry.
void RegisterUiLocaleTypes();
