#pragma once
// Registers the HUD and the reward panels; each takes over the panel base's fields by type.
void RegisterPanelTypes();
