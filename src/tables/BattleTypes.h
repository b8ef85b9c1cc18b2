#pragma once
// Kinds of bricks and the states of a stage, shared by the wave controller, the bricks, the
// effects and the HUD.

enum class BrickType : int { Normal_1 = 0, Normal_2 = 1, USD_2 = 2, Boss = 3, Elite_1 = 4, Elite_2 = 5 };

enum class StageState : int { Fighting = 0, Failed = 1, Success = 2, Wait = 3 };
