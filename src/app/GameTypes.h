#pragma once
// Registers every component type of the game by name, so scene and template files can use them.
// Safe to call more than once.
void RegisterGameTypes();
