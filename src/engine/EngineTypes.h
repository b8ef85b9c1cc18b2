#pragma once
// Registers every component type of the engine (rendering, UI, input, physics, audio) with its file
// fields. Safe to call again.
namespace engine {
void RegisterEngineTypes();
}
