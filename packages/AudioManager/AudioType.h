/*
 * Selects the playback path in AudioManager::Play: background or effect.
 */
#pragma once

namespace Com::Quenlow::Audio {

enum class AudioType : int { BACKGROUND = 1, SFX = 2 };

}  // namespace Com::Quenlow::Audio
