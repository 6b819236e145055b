#pragma once

#include "character/CharacterTables.h"

#include <array>
#include <cstdint>

// The parts that derived statistics and skills add to base + bonus. They
// depend only on the displayed primary statistics, so they are plain
// functions of those seven numbers. All arithmetic wraps modulo 2^32 and
// divides truncating toward zero, as the game's numbers do.
namespace dravik {

// Index of a primary statistic among the seven, in the order of kStatistics
// and of SkillInfo::perPrimary.
enum Primary : int { kST, kPE, kEN, kCH, kIN, kAG, kLK };

// ST, PE, EN, CH, IN, AG, LK as shown: base + bonus each.
using Primaries = std::array<std::int32_t, kPrimaryCount>;

// What a derived statistic adds on top of base + bonus (0 for Formula::None).
std::int32_t FormulaPart(Formula formula, const Primaries& shown);

// What a skill adds on top of base + bonus, before any tag bonus.
std::int32_t SkillFormulaPart(const SkillInfo& skill, const Primaries& shown);

}  // namespace dravik
