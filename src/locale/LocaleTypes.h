#pragma once
// Registers the localising components (text, image, sprite) by name.
void RegisterLocaleTypes();
