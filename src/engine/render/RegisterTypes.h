#pragma once
// Registers the rendering, UI and input component types with their file fields. Safe to call again.
namespace engine {
void RegisterRenderTypes();
}
