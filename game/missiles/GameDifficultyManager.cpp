/*
 * Keeps the difficulty rows in one compile-time table and hands out pointers or references into
 * it. Nothing is copied or allocated, so callers must not free what they get, and it stays valid
 * for the whole run.
 */
#include "missiles/GameDifficultyManager.h"

#include <cstddef>

namespace tarvik {
namespace {

constexpr float T = GameDifficultyManager::MandatoryStrategyTime;

// Row order is the level, and DifficultyData has no default constructor, so a missing row fails to
// compile. Row 4 reads: 4 missiles at most, creation delay 1.4, strategy delay between 45 and 120.
constexpr std::array<DifficultyData, GameDifficultyManager::DifficultyCount> kDifficultiesData{{
    {1, 1.0f, 0.0f, 0.0f, false},   //  1
    {2, 1.5f, 0.0f, 0.0f, false},   //  2
    {3, 1.5f, 0.0f, 0.0f, false},   //  3
    {4, 1.4f, 45.0f, T, true},      //  4
    {5, 1.3f, 40.0f, T, true},      //  5
    {6, 1.2f, 35.0f, T, true},      //  6
    {7, 1.0f, 30.0f, T, true},      //  7
    {8, 1.0f, 25.0f, T, true},      //  8
    {9, 1.0f, 20.0f, T, true},      //  9
    {10, 1.0f, 15.0f, T, true},     // 10
    {11, 0.9f, 10.0f, T, true},     // 11
    {12, 0.9f, 10.0f, T, true},     // 12
    {12, 0.85f, 10.0f, T, true},    // 13
    {12, 0.8f, 10.0f, T, true},     // 14
    {12, 0.75f, 10.0f, T, true},    // 15
    {12, 0.7f, 10.0f, T, true},     // 16
    {12, 0.65f, 10.0f, T, true},    // 17
    {12, 0.6f, 10.0f, T, true},     // 18
    {12, 0.55f, 10.0f, T, true},    // 19
    {12, 0.5f, 10.0f, T, true},     // 20
    {12, 0.4f, 10.0f, T, true},     // 21
    {12, 0.3f, 10.0f, T, true},     // 22
    {12, 0.2f, 10.0f, T, true},     // 23
    {12, 0.1f, 10.0f, T, true},     // 24
    {12, 0.0f, 10.0f, T, true},     // 25
}};

}  // namespace

const DifficultyData* GameDifficultyManager::GetDifficultyByLevel(int level) {
  // Levels count from 1 and the array from 0: level 1 reads index 0, level 25 index 24.
  if (level < 1 || level > DifficultyCount) return nullptr;
  return &kDifficultiesData[static_cast<size_t>(level - 1)];
}

const std::array<DifficultyData, GameDifficultyManager::DifficultyCount>& GameDifficultyManager::GetDifficultiesData() {
  return kDifficultiesData;
}

}  // namespace tarvik
