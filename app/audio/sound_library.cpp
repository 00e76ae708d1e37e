/*
 * Builds a finished sound track from a clip name. Render finds the name in a fixed table of maker
 * functions; each maker mixes notes and noise, placed in seconds, into a new Synth and returns it.
 * The two music makers fill a Song and pass it to Arrange, which turns scale degrees into pitches
 * bar by bar, and they set their own loudness. The effects add their notes directly, and Render
 * fades and levels them afterwards.
 */
#include "app/audio/sound_library.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zorvik::app {

namespace {

using Wave = Synth::Wave;
using Envelope = Synth::Envelope;

// Number 69 is A4, so 81 becomes Note(12), which is 880 Hz.
float Midi(int note) {
  return Synth::Note(note - 69);
}

// The numbers are attack, decay, sustain level and release; all but the level are in seconds.
const Envelope Pluck{0.003f, 0.12f, 0.25f, 0.12f};
const Envelope Blip{0.002f, 0.05f, 0.4f, 0.06f};
const Envelope Chime{0.002f, 0.25f, 0.2f, 0.35f};
const Envelope Pad{0.25f, 0.4f, 0.7f, 0.6f};
// With a sustain of zero the sound is gone after 0.031 s, however long the duration passed with
// it.
const Envelope Hat{0.001f, 0.03f, 0.0f, 0.03f};
const Envelope Snare{0.001f, 0.08f, 0.1f, 0.08f};

// ---- Music --------------------------------------------------------------------------------

struct Step {
  int at;      // eighth notes into the bar
  int length;  // eighth notes
  int degree;  // scale degree above the chord's root
};
using Phrase = std::vector<Step>;

// Splits the degree into an octave and a place from 0 to 6 in the scale. Degree 9 is octave 1,
// place 2, so 12 + 4 = 16 semitones above the tonic.
int MajorDegree(int tonic, int degree) {
  static const int steps[] = {0, 2, 4, 5, 7, 9, 11};
  // Integer division rounds towards zero, so negative degrees are shifted by 6 first: -1 gives
  // octave -1 and place 6, one semitone below the tonic. Plain division would give octave 0 and
  // the index -1.
  int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
  int inScale = degree - octave * 7;
  return tonic + steps[inScale] + 12 * octave;
}

// The plain fields have no defaults, so each must be set before Arrange reads it. The phrase list
// must not be empty, and its entries must be negative or valid places in the phrase book.
struct Song {
  int tonic;  // MIDI note of the key
  float bpm;
  std::vector<int> chords;   // chord roots as scale degrees, one per bar
  std::vector<int> phrases;  // which phrase the melody plays in each bar (-1: none)
  std::vector<Phrase> phraseBook;
  Wave lead;
  float leadVolume;
  bool drums;
};

// Adds the song to the track without clearing or resizing it, so the caller must make the track
// long enough for all the chords.
void Arrange(Synth& synth, const Song& song) {
  // An eighth is half a beat, hence 30 and not 60: at 120 bpm it lasts 0.25 s and a bar 2 s.
  float eighth = 30.0f / song.bpm;
  float bar = eighth * 8;
  for (size_t b = 0; b < song.chords.size(); ++b) {
    float start = b * bar;
    // Stacking every second degree lets the scale decide between major and minor: root 5 over a
    // pad tonic of 60 gives 69, 72 and 76, a minor triad.
    int root = song.chords[b];
    // Pad: the triad, held for the bar.
    for (int third = 0; third < 3; ++third)
      synth.Tone(Wave::Triangle, start, bar * 0.95f,
                 Midi(MajorDegree(song.tonic - 12, root + third * 2)), 0.07f, Pad);
    // Bass: root and fifth.
    int bass = MajorDegree(song.tonic - 24, root);
    int fifth = MajorDegree(song.tonic - 24, root + 4);
    if (song.drums) {
      // One entry for each eighth: 0 plays the root, 1 the fifth, 2 the root an octave higher.
      static const int pattern[] = {0, 0, 1, 0, 0, 0, 1, 2};
      for (int e = 0; e < 8; ++e)
        synth.Tone(Wave::Triangle, start + e * eighth, eighth * 0.8f,
                   Midi(pattern[e] == 1   ? fifth
                        : pattern[e] == 2 ? bass + 12
                                          : bass),
                   0.22f, Pluck);
    } else {
      synth.Tone(Wave::Triangle, start, eighth * 3.5f, Midi(bass), 0.22f, Pluck);
      synth.Tone(Wave::Triangle, start + eighth * 4, eighth * 3.5f, Midi(fifth), 0.18f, Pluck);
    }
    // Melody.
    int phrase = song.phrases[b % song.phrases.size()];
    // Steps count from the bar's chord, so one phrase fits every harmony: degree 2 over chord 5 is
    // scale degree 7, the tonic an octave up. A negative phrase is a bar of rest.
    if (phrase >= 0)
      for (const Step& step : song.phraseBook[static_cast<size_t>(phrase)])
        synth.Tone(song.lead, start + step.at * eighth, step.length * eighth * 0.9f,
                   Midi(MajorDegree(song.tonic, root + step.degree)), song.leadVolume, Chime);
    // Drums: kick, snare and hats; a gentle shaker when the song has no drums.
    for (int e = 0; e < 8; ++e) {
      float at = start + e * eighth;
      if (song.drums) {
        // Bars count from 0, so the extra kick on the last eighth comes in every fourth bar and
        // leads into the next group.
        if (e == 0 || e == 4 || (b % 4 == 3 && e == 7)) synth.Kick(at, 0.55f);
        if (e == 2 || e == 6) synth.Noise(at, 0.09f, 0.22f, 0.5f, 0.3f, Snare);
        synth.Noise(at, 0.02f, e % 2 ? 0.05f : 0.08f, 0.95f, 0.9f, Hat);
      } else if (e % 2 == 1) {
        synth.Noise(at, 0.04f, 0.04f, 0.9f, 0.8f, Hat);
      }
    }
  }
}

Synth LoginMusic() {
  Song song;
  song.tonic = 72;  // C major, calm
  song.bpm = 80;
  song.chords = {0, 5, 3, 4, 0, 5, 3, 4, 3, 4, 2, 5, 3, 4, 0, 0};
  song.phraseBook = {
      {{0, 3, 4}, {3, 1, 2}, {4, 4, 0}},
      {{0, 2, 2}, {2, 2, 4}, {4, 2, 7}, {6, 2, 4}},
      {{0, 4, 7}, {4, 2, 4}, {6, 2, 2}},
      {{0, 6, 0}},
  };
  song.phrases = {0, 1, 0, 2, 0, 1, 2, 3, 1, 1, 0, 2, 1, 2, 0, 3};
  song.lead = Wave::Bell;
  song.leadVolume = 0.2f;
  song.drums = false;
  // The 16 is the number of chords: 16 bars of 3 s make 48 s. Change both together, because a
  // looping track mixes surplus bars over its start, and surplus length leaves a gap before the
  // repeat.
  Synth synth(16 * 8 * 30.0f / song.bpm, true);
  Arrange(synth, song);
  synth.Normalize(0.8f);
  return synth;
}

Synth MainMusic() {
  Song song;
  song.tonic = 67;  // G major, lively
  song.bpm = 120;
  std::vector<int> a = {0, 4, 5, 3, 0, 4, 5, 3};
  std::vector<int> b = {3, 4, 2, 5, 3, 4, 0, 0};
  std::vector<int> c = {5, 3, 0, 4, 5, 3, 4, 4};
  // Six sections of eight bars give 48 chords. The phrase list below has one entry for each, so
  // reordering the sections means reordering it too.
  for (const auto* section : {&a, &b, &a, &c, &a, &b})
    song.chords.insert(song.chords.end(), section->begin(), section->end());
  song.phraseBook = {
      {{0, 2, 0}, {2, 1, 2}, {3, 1, 4}, {4, 2, 2}, {6, 2, 4}},
      {{0, 1, 4}, {1, 1, 2}, {2, 2, 0}, {4, 1, 2}, {5, 1, 4}, {6, 2, 7}},
      {{0, 3, 4}, {3, 1, 2}, {4, 4, 0}},
      {{0, 1, 0}, {1, 1, 1}, {2, 1, 2}, {3, 1, 4}, {4, 4, 2}},
      {{0, 2, 7}, {2, 2, 4}, {4, 1, 2}, {5, 1, 4}, {6, 2, 2}},
  };
  song.phrases = {0, 1, 0, 2, 0, 1, 3, 2, 3, 1, 3, 2, 4, 1, 0, 2, 0, 1, 0, 2, 0, 1, 3, 2,
                  4, 4, 1, 2, 4, 4, 3, 2, 0, 1, 0, 2, 0, 1, 3, 2, 3, 1, 3, 2, 4, 1, 0, 2};
  song.lead = Wave::Square;
  song.leadVolume = 0.12f;
  song.drums = true;
  Synth synth(static_cast<float>(song.chords.size()) * 8 * 30.0f / song.bpm, true);
  Arrange(synth, song);
  synth.Normalize(0.8f);
  return synth;
}

// ---- Effects ------------------------------------------------------------------------------

void Arpeggio(Synth& synth, Wave wave, float start, float gap, std::initializer_list<int> notes,
              float volume, const Envelope& envelope, float hold) {
  // The gap runs from start to start, so a hold longer than the gap lets the notes ring over each
  // other.
  float at = start;
  for (int note : notes) {
    synth.Tone(wave, at, hold, Midi(note), volume, envelope);
    at += gap;
  }
}

Synth Click() {
  Synth s(0.15f);
  // Two frequencies before the volume select the gliding Tone overload, here falling from 1500 to
  // 900 Hz; with one frequency the pitch stays level.
  s.Tone(Wave::Sine, 0, 0.04f, 1500, 900, 0.6f, Blip);
  s.Noise(0, 0.01f, 0.2f, 0.9f, 0.9f, Hat);
  return s;
}

Synth Warning() {
  Synth s(1.0f);
  for (float at : {0.0f, 0.3f})
    s.Tone(Wave::Square, at, 0.16f, 880, 0.45f, {0.005f, 0.05f, 0.8f, 0.05f});
  s.Tone(Wave::Square, 0.6f, 0.25f, 660, 0.45f, {0.005f, 0.05f, 0.8f, 0.12f});
  return s;
}

Synth Get() {
  Synth s(0.8f);
  // The last note starts at 0.21 s and would ring until 0.86 s. The track drops what lies past 0.8
  // s, and the fade in Render smooths the cut.
  Arpeggio(s, Wave::Bell, 0, 0.07f, {76, 79, 84, 88}, 0.45f, Chime, 0.3f);
  return s;
}

Synth Success() {
  Synth s(1.2f);
  Arpeggio(s, Wave::Triangle, 0, 0.09f, {72, 76, 79}, 0.45f, Pluck, 0.12f);
  // The chord enters at three gaps of 0.09 s, just where a fourth arpeggio note would start.
  for (int note : {72, 76, 79, 84}) s.Tone(Wave::Bell, 0.27f, 0.5f, Midi(note), 0.3f, Chime);
  return s;
}

Synth Fail() {
  Synth s(1.2f);
  const Envelope wah{0.02f, 0.1f, 0.7f, 0.15f};
  int notes[] = {67, 66, 65};
  for (int i = 0; i < 3; ++i) s.Tone(Wave::Saw, i * 0.22f, 0.18f, Midi(notes[i]), 0.35f, wah);
  // The final 0.02 is the vibrato: the pitch swings by 2% either way while it sinks.
  s.Tone(Wave::Saw, 0.66f, 0.35f, Midi(64), Midi(62), 0.35f, wah, 0.02f);
  return s;
}

Synth LevelUp() {
  Synth s(1.5f);
  Arpeggio(s, Wave::Square, 0, 0.055f, {72, 74, 76, 79, 81, 84, 88, 91}, 0.25f, Pluck, 0.08f);
  for (int note : {84, 88, 91}) s.Tone(Wave::Bell, 0.45f, 0.6f, Midi(note), 0.3f, Chime);
  for (int i = 0; i < 6; ++i)
    s.Tone(Wave::Sine, 0.5f + i * 0.07f, 0.05f, Midi(96 + (i % 3) * 3), 0.1f, Blip);
  return s;
}

Synth Skill() {
  Synth s(1.0f);
  s.Noise(0, 0.5f, 0.35f, 0.05f, 0.8f, {0.1f, 0.2f, 0.8f, 0.2f});
  s.Tone(Wave::Sine, 0.05f, 0.45f, 220, 1400, 0.3f, {0.05f, 0.2f, 0.7f, 0.15f}, 0.01f);
  s.Tone(Wave::Bell, 0.5f, 0.3f, Midi(88), 0.3f, Chime);
  return s;
}

Synth Buy() {
  Synth s(0.5f);
  s.Tone(Wave::Sine, 0, 0.06f, 300, 900, 0.55f, Blip);
  s.Tone(Wave::Bell, 0.07f, 0.2f, Midi(91), 0.35f, Chime);
  return s;
}

Synth Money() {
  Synth s(0.6f);
  s.Tone(Wave::Square, 0, 0.07f, Midi(83), 0.35f, {0.002f, 0.03f, 0.8f, 0.02f});
  s.Tone(Wave::Square, 0.07f, 0.3f, Midi(88), 0.35f, {0.002f, 0.3f, 0.0f, 0.1f});
  return s;
}

Synth Sell() {
  Synth s(0.6f);
  s.Tone(Wave::Square, 0, 0.07f, Midi(88), 0.3f, {0.002f, 0.03f, 0.8f, 0.02f});
  s.Tone(Wave::Square, 0.07f, 0.25f, Midi(83), Midi(76), 0.3f, {0.002f, 0.25f, 0.0f, 0.1f});
  s.Noise(0.05f, 0.25f, 0.12f, 0.6f, 0.1f, {0.02f, 0.1f, 0.5f, 0.1f});
  return s;
}

Synth Merge() {
  Synth s(0.7f);
  s.Tone(Wave::Sine, 0, 0.3f, 400, 1600, 0.25f, {0.02f, 0.1f, 0.7f, 0.1f});
  Arpeggio(s, Wave::Bell, 0.12f, 0.06f, {79, 83, 86, 91}, 0.3f, Chime, 0.15f);
  return s;
}

Synth Alarm() {
  Synth s(1.5f);
  // Each tone sounds for 0.18 s plus 0.03 s of release, which leaves 0.01 s of silence before the
  // next one.
  for (int i = 0; i < 6; ++i)
    s.Tone(Wave::Triangle, i * 0.22f, 0.18f, i % 2 ? 950.0f : 700.0f, 0.5f,
           {0.01f, 0.05f, 0.9f, 0.03f});
  return s;
}

Synth Turntable() {
  Synth s(3.0f);
  float at = 0;
  float gap = 0.05f;
  while (at < 2.7f) {
    s.Noise(at, 0.006f, 0.35f, 0.9f, 0.9f, Hat);
    s.Tone(Wave::Sine, at, 0.015f, 1800, 0.25f, Blip);
    at += gap;
    // Each gap is 7% longer than the last, so the ticks slow down. The 24th and last falls near
    // 2.67 s, just before the bell.
    gap *= 1.07f;
  }
  s.Tone(Wave::Bell, 2.75f, 0.2f, Midi(84), 0.3f, Chime);
  return s;
}

Synth Reward() {
  Synth s(2.0f);
  const Envelope brass{0.02f, 0.1f, 0.8f, 0.2f};
  Arpeggio(s, Wave::Saw, 0, 0.13f, {67, 72, 76}, 0.3f, brass, 0.1f);
  // The end pitch repeats the start pitch because only the gliding Tone overload takes a vibrato.
  for (int note : {72, 76, 79, 84})
    s.Tone(Wave::Saw, 0.4f, 1.0f, Midi(note), Midi(note), 0.18f, brass, 0.004f);
  s.Kick(0.4f, 0.5f);
  s.Noise(0.4f, 0.6f, 0.12f, 0.9f, 0.6f, {0.001f, 0.3f, 0.2f, 0.3f});
  return s;
}

Synth Lose() {
  Synth s(2.0f);
  const Envelope horn{0.03f, 0.1f, 0.8f, 0.2f};
  int notes[] = {55, 54, 53};
  for (int i = 0; i < 3; ++i)
    s.Tone(Wave::Saw, i * 0.35f, 0.3f, Midi(notes[i]), Midi(notes[i]), 0.35f, horn, 0.01f);
  s.Tone(Wave::Saw, 1.05f, 0.7f, Midi(52), Midi(50), 0.35f, horn, 0.03f);
  return s;
}

Synth Attack1() {
  Synth s(0.3f);
  s.Tone(Wave::Square, 0, 0.1f, 1300, 320, 0.4f, {0.002f, 0.06f, 0.3f, 0.05f});
  return s;
}

Synth Attack2() {
  Synth s(0.3f);
  s.Noise(0, 0.07f, 0.5f, 0.7f, 0.2f, {0.001f, 0.05f, 0.2f, 0.05f});
  s.Tone(Wave::Sine, 0, 0.08f, 220, 90, 0.4f, Blip);
  return s;
}

Synth Attack3() {
  Synth s(0.35f);
  s.Tone(Wave::Triangle, 0, 0.18f, 600, 1800, 0.35f, {0.005f, 0.1f, 0.5f, 0.08f}, 0.03f);
  s.Tone(Wave::Bell, 0.1f, 0.1f, Midi(96), 0.15f, Chime);
  return s;
}

Synth SoftBlip() {
  Synth s(0.2f);
  s.Tone(Wave::Sine, 0, 0.08f, Midi(81), 0.4f, Blip);
  return s;
}

using Maker = std::function<Synth()>;

// Built on the first call and shared afterwards. The transparent std::less<> lets a string_view be
// looked up without making a string.
const std::map<std::string, Maker, std::less<>>& Makers() {
  static const std::map<std::string, Maker, std::less<>> makers = {
      {"login", LoginMusic}, {"main", MainMusic},   {"click", Click},         {"warning", Warning},
      {"get", Get},          {"success", Success},  {"fail", Fail},           {"levelup", LevelUp},
      {"skill", Skill},      {"sunflower", Buy},    {"money", Money},         {"sell", Sell},
      {"merge", Merge},      {"alarm", Alarm},      {"turntable", Turntable}, {"reward", Reward},
      {"lose", Lose},        {"attack_1", Attack1}, {"attack_2", Attack2},    {"attack_3", Attack3},
  };
  return makers;
}

}  // namespace

Synth SoundLibrary::Render(std::string_view clipName) {
  auto it = Makers().find(clipName);
  Synth synth = it != Makers().end() ? it->second() : SoftBlip();
  // Music skips this step: a fade would open a hole at the loop's seam, and its maker has already
  // set the peak.
  if (!IsMusic(clipName)) {
    // The fade comes first so that the peak is measured on the samples that remain.
    synth.FadeOut(0.02f);
    // Shots come many at a time, so they are quieter than the other effects.
    synth.Normalize(clipName.substr(0, 7) == "attack_" ? 0.35f : 0.7f);
  }
  return synth;
}

// Must name the same clips whose makers return looping tracks; a loop missing here would be faded
// and levelled as an effect.
bool SoundLibrary::IsMusic(std::string_view clipName) {
  return clipName == "login" || clipName == "main";
}

// False for a name that Render would answer with SoftBlip.
bool SoundLibrary::HasOwnSound(std::string_view clipName) {
  return Makers().contains(clipName);
}

}  // namespace zorvik::app
