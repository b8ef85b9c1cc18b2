#pragma once
// Registers the scene types of the merge board, its buffs and its bottom bar.
void RegisterBoardTypes();
