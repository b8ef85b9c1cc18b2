#pragma once
// Registers every scene type of the battle (turrets, bullets, bricks, effects, counters, motions).
void RegisterBattleTypes();
