#pragma once

// The tutorial's masks and panels, by the names scene files use.
void RegisterGuideTypes();
