#pragma once

// The kind of guide on screen; it also picks the caption.
enum class GuideIndex : int { None = 0, Buy = 1, Merge = 2, Battle1 = 3, Battle2 = 4, Ballistic = 5 };
