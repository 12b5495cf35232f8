/*
 * Builds sound clips by name from one table of recipes. A row joins a clip's description and peak
 * level to a function that either lists voices for render to mix or returns finished samples
 * itself. make_sound finds the row, seeds a random generator from the name, runs the row's
 * function, brings the result to its peak and converts it to 16-bit samples. sound_list and
 * find_sound hand out descriptions from that same table, so a new row is enough to make a clip
 * known everywhere. The table is built on first use and then stays unchanged, which keeps the
 * pointers given out valid.
 */
#include "tools/asset_gen/sound_set.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/asset_gen/sound_loops.h"
#include "tools/asset_gen/synth.h"

namespace grimstep::assets {

namespace {

using enum Wave;
using Voices = std::vector<Voice>;

// How loud a kind of sound ends up: effects near full scale, loops quiet.
constexpr float kLoud = 0.8f, kSoft = 0.5f, kQuiet = 0.22f;

// One row of the table. Each row must set exactly one of the two functions: make_sound tries
// samples first and otherwise calls voices with no null check. Rows are filled by position, so the
// order of the fields matters.
struct Recipe {
  // The part of a row that callers may see; its name is the lookup key and its loop flag is copied
  // into the finished clip.
  SoundInfo info;
  // Handed to normalise after all voices are mixed, so it sets the level of the whole clip. The
  // loud() calls inside a recipe only balance its voices against each other.
  float peak = kLoud;
  // A plain function pointer, so the lambdas in the table must not capture anything. Whatever
  // varies has to come from the generator passed in.
  Voices (*voices)(SeededRandom&) = nullptr;               // one-shot sounds
  // Bypasses render altogether. Rows that use it write nullptr for voices, just to reach this
  // field by position.
  std::vector<float> (*samples)(SeededRandom&) = nullptr;  // loops
};

// Notes played one after another, each a short square blip over a soft
// triangle an octave down; the last note rings for `last_hold`.
Voices melody(std::initializer_list<float> notes, float gap, float last_hold) {
  // Gathers two voices per note, so a four-note tune yields eight. An empty list of notes yields
  // no voices.
  Voices v;
  size_t index = 0;
  for (float hz : notes) {
    // Must be read before index is stepped below: the first note then starts at 0, and with a gap
    // of 0.12 the sixth starts at 0.6.
    const float at = gap * float(index);
    // Steps index and tests it in one go. On the last of four notes index becomes 4, equal to
    // size(), and last_hold is chosen. Earlier notes hold for 0.6 of the gap, 0.048 for a gap of
    // 0.08.
    const float hold = ++index == notes.size() ? last_hold : gap * 0.6f;
    // The same pitch is given as start and end, so the note stays level instead of sliding.
    v.push_back(tone(square, hz, hz, 0.005f, hold, 0.2f).pulse(0.35f).after(at));
    // Half the frequency is one octave down, so 523 gives 261.5. It shares the square's start and
    // hold, which makes the pair sound as one note.
    v.push_back(tone(triangle, hz / 2, hz / 2, 0.005f, hold, 0.2f).loud(0.5f).after(at));
  }
  return v;
}

// Noise bursts at the given times: chomps, crumbles, rattles.
Voices bursts(std::initializer_list<float> times, float hz, float length, float lowpass) {
  // Each burst slides down to 0.6 of its pitch, 300 to 180. Its length is split 0.3 to 0.7 between
  // the last two times, so 0.15 becomes 0.045 and 0.105, and the caller's length stays the total.
  Voices v;
  // The times are starts counted from the beginning of the clip, not gaps between bursts. A list
  // with several times therefore gives several independent voices.
  for (float at : times)
    v.push_back(
        tone(noise, hz, hz * 0.6f, 0, length * 0.3f, length * 0.7f).muffled(lowpass).after(at));
  return v;
}

// Lays two groups of voices over each other. Nothing is shifted: the voices of b keep their own
// start times and do not wait for a to end, so a caller that wants them later must say so with
// after(). Taking a by value gives the function its own list to extend.
Voices join(Voices a, const Voices& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A footstep: a dull tap whose pitch the name's seed picks.
Voices step(SeededRandom& r) {
  // The first of three random draws, used for both ends of the slide: 800 falls to 480. The step
  // rows share this function and differ through their names' seeds.
  const float hz = r.range(500, 1000);
  // Items in a braced list are evaluated from left to right, so the muffling is drawn before the
  // sine's pitch. Swapping the voices would hand the draws out differently and change the clips.
  return {tone(noise, hz, hz * 0.6f, 0, 0.01f, 0.06f).muffled(r.range(0.4f, 0.55f)).punchy(0.4f),
          tone(sine, r.range(110, 170), 70, 0, 0.005f, 0.05f).loud(0.5f)};
}

// An enemy's lunge: a wet slap with a pitch of its own.
Voices slap(SeededRandom& r, float hz) {
  // The noise starts two octaves above hz and falls to it, while the sine starts at hz and falls
  // to 0.4 of it. For 200 that is 800 to 200 and 200 to 80. The vibrato rate is the only random
  // draw here.
  return {tone(noise, hz * 4, hz, 0, 0.03f, 0.2f).muffled(0.5f).punchy(0.8f),
          tone(sine, hz, hz * 0.4f, 0, 0.02f, 0.18f).vibrato(r.range(20, 40), 0.1f)};
}

// The table behind every lookup, built on the first call and shared by all later ones. A row's
// name also seeds its generator, so renaming a row can change the sound as well as the key. Row
// order is the order sound_list reports, and of two rows with the same name only the first would
// be found.
const std::vector<Recipe>& recipes() {
  static const std::vector<Recipe> all = {
      {{"airdrop", false, "falling whistle and a thud"},
       kLoud,
       [](SeededRandom&) -> Voices {
         // The whistle's three times add up to 0.61 and the thud's two voices start at 0.6, so the
         // impact comes just as the whistle runs out. Change the whistle's length and both after()
         // values must follow.
         return {tone(sine, 1500, 350, 0.01f, 0.5f, 0.1f).vibrato(9, 0.02f).loud(0.5f),
                 tone(noise, 180, 60, 0, 0.05f, 0.35f).after(0.6f).muffled(0.35f).punchy(0.6f),
                 tone(sine, 110, 45, 0, 0.05f, 0.3f).after(0.6f)};
       }},
      {{"bang", false, "explosion"},
       kLoud,
       [](SeededRandom&) -> Voices {
         // Three layers that start together: a long low-passed body, a sine drop for weight and a
         // short bright crack. Their differing lengths let the crack go first and the body last.
         return {tone(noise, 900, 120, 0, 0.08f, 1.2f).muffled(0.45f).punchy(1),
                 tone(sine, 120, 30, 0, 0.05f, 0.6f).loud(0.9f),
                 tone(noise, 3000, 800, 0, 0.02f, 0.25f).thin(0.5f).loud(0.4f)};
       }},
      {{"bloob_fall", false, "a blob drops and lands"},
       kLoud,
       [](SeededRandom&) -> Voices {
         // The two landing voices share the start 0.25, so they are heard as one hit. The falling
         // sine's times add up to 0.35, which lets it run on under the landing.
         return {tone(sine, 700, 120, 0, 0.05f, 0.3f).vibrato(30, 0.08f),
                 tone(noise, 300, 100, 0, 0.03f, 0.2f).muffled(0.35f).after(0.25f).punchy(0.5f),
                 tone(sine, 160, 60, 0, 0.03f, 0.2f).after(0.25f)};
       }},
      {{"bloob_fotstep", false, "squelching step"},
       kSoft,
       [](SeededRandom& r) -> Voices {
         // The draw between 240 and 290 depends on the clip's name alone, so this picks one fixed
         // pitch and not a new one for each playing.
         return {tone(sine, r.range(240, 290), 120, 0, 0.02f, 0.12f).vibrato(40, 0.1f),
                 tone(noise, 400, 200, 0, 0.01f, 0.08f).muffled(0.3f).loud(0.5f)};
       }},
      {{"boss1_dead_start", false, "long dying groan"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(saw, 420, 60, 0.02f, 0.6f, 0.8f).vibrato(7, 0.06f).muffled(0.6f),
                 tone(noise, 300, 80, 0.1f, 0.5f, 0.8f).muffled(0.3f).loud(0.5f)};
       }},
      {{"boss2_attack", false, "heavy slam"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(noise, 500, 60, 0, 0.1f, 1.0f).muffled(0.4f).punchy(1),
                 tone(square, 90, 35, 0, 0.1f, 0.7f).pulse(0.3f).muffled(0.5f),
                 tone(sine, 70, 30, 0, 0.1f, 0.8f)};
       }},
      {{"boss2_eye", false, "eerie shimmer"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(triangle, 600, 900, 0.1f, 0.4f, 0.4f).vibrato(6, 0.05f),
                 tone(sine, 1200, 1800, 0.1f, 0.3f, 0.4f).vibrato(6, 0.05f).loud(0.3f)};
       }},
      {{"boss2_fall", false, "giant falls and rumbles"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(noise, 400, 40, 0, 0.3f, 1.4f).muffled(0.3f).punchy(0.8f),
                 tone(sine, 90, 25, 0, 0.2f, 1.2f),
                 tone(saw, 200, 50, 0.02f, 0.3f, 0.5f).muffled(0.5f).loud(0.4f)};
       }},
      {{"boss2_morph", false, "wobbling transformation"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {
             tone(saw, 180, 520, 0.05f, 0.5f, 0.3f).vibrato(11, 0.12f).muffled(0.55f),
             tone(noise, 200, 600, 0.05f, 0.4f, 0.3f).muffled(0.3f).tremolo(14, 0.8f).loud(0.4f)};
       }},
      {{"boss2_start", false, "deep growl"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(saw, 80, 110, 0.1f, 0.8f, 0.5f).vibrato(8, 0.15f).muffled(0.5f),
                 tone(square, 55, 70, 0.1f, 0.8f, 0.5f).pulse(0.25f).muffled(0.4f).loud(0.6f)};
       }},
      {{"boss2_wake_up", false, "rising rumble"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(saw, 55, 190, 0.2f, 0.8f, 0.4f).tremolo(9, 0.5f).muffled(0.55f),
                 tone(noise, 100, 300, 0.2f, 0.7f, 0.4f).muffled(0.25f).loud(0.4f)};
       }},
      {{"burning_place_start", false, "fire roars up"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {
             tone(noise, 400, 2400, 0.08f, 0.25f, 0.45f).muffled(0.6f).thin(0.2f),
             tone(noise, 200, 400, 0.05f, 0.3f, 0.4f).muffled(0.25f).tremolo(18, 0.5f).loud(0.6f)};
       }},
      {{"burning_start", false, "short whoosh of flame"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(noise, 600, 3000, 0.03f, 0.12f, 0.3f).muffled(0.7f).thin(0.2f)};
       }},
      {{"click", false, "interface click"},
       kSoft,
       [](SeededRandom&) -> Voices {
         return {tone(square, 1400, 1400, 0, 0.02f, 0.03f).pulse(0.25f)};
       }},
      {{"coin", false, "two-note coin chime"},
       kLoud,
       [](SeededRandom&) -> Voices {
         // A single voice plays both notes: the jump at 0.07 multiplies 988 by 1.335, giving about
         // 1319. There is no second attack, which is why this does not use melody.
         return {tone(square, 988, 988, 0, 0.06f, 0.3f).jump(0.07f, 1.335f).pulse(0.4f)};
       }},
      {{"console_bip", false, "terminal beep"},
       kSoft,
       [](SeededRandom&) -> Voices { return {tone(square, 1760, 1760, 0, 0.06f, 0.03f)}; }},
      {{"console_success", false, "rising four-note arpeggio"},
       kLoud,
       [](SeededRandom&) -> Voices {
         // The notes start at 0, 0.08, 0.16 and 0.24. The first three hold for 0.048 and the last
         // for 0.15.
         return melody({523, 659, 784, 1047}, 0.08f, 0.15f);
       }},
      {{"copter_start", false, "copter spins up"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(noise, 200, 300, 0.3f, 1.2f, 0.4f).muffled(0.35f).tremolo(10, 0.9f),
                 tone(saw, 40, 120, 0.3f, 1.2f, 0.4f).muffled(0.4f).loud(0.5f)};
       }},
      {{"copter_turn_up", false, "copter engine winds up"},
       kLoud,
       [](SeededRandom&) -> Voices {
         // All three layers use the same times, adding up to 2.0, so the rotor, the engine and the
         // faint whine rise and end together.
         return {tone(noise, 150, 300, 0.4f, 1.2f, 0.4f).muffled(0.35f).tremolo(8, 0.9f),
                 tone(saw, 25, 95, 0.4f, 1.2f, 0.4f).muffled(0.4f).loud(0.5f),
                 tone(sine, 600, 1800, 0.4f, 1.2f, 0.4f).loud(0.08f)};
       }},
      {{"daily_close", false, "low refusal buzz"},
       kLoud,
       [](SeededRandom&) -> Voices {
         // The first buzz takes 0.12 + 0.05 = 0.17 and the second starts at 0.18. That short break
         // is what separates them into two.
         return {tone(square, 220, 200, 0, 0.12f, 0.05f).pulse(0.3f),
                 tone(square, 180, 160, 0, 0.18f, 0.1f).pulse(0.3f).after(0.18f)};
       }},
      {{"daily_pump", false, "three pump strokes"},
       kLoud,
       [](SeededRandom&) -> Voices {
         // Strokes are 0.22 apart and 0.15 long, which leaves 0.07 of rest between them.
         Voices v = bursts({0, 0.22f, 0.44f}, 300, 0.15f, 0.35f);
         // Repeats the burst times so that each stroke gets its low thump; keep both lists equal.
         // The 0.f is needed, because a braced list in a range-for must hold a single type, while
         // bursts takes a list already declared as float.
         for (float at : {0.f, 0.22f, 0.44f})
           v.push_back(tone(sine, 140, 60, 0, 0.04f, 0.15f).after(at));
         return v;
       }},
      {{"dynamite_start", false, "fuse hiss"},
       kLoud,
       [](SeededRandom&) -> Voices {
         // The hiss carries the clip, and the square at the start is only the brief spark of
         // lighting, over after 0.08.
         return {tone(noise, 4000, 5000, 0.02f, 0.5f, 0.2f).thin(0.5f).tremolo(23, 0.4f),
                 tone(square, 800, 1400, 0, 0.03f, 0.05f).loud(0.3f)};
       }},
      {{"dynamite_timer", false, "fuse tick"},
       kSoft,
       [](SeededRandom&) -> Voices { return {tone(square, 1500, 1500, 0, 0.02f, 0.05f)}; }},
      {{"earthsquake", false, "rolling earthquake rumble"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(noise, 120, 60, 0.3f, 1.2f, 0.6f).muffled(0.2f).tremolo(5, 0.6f),
                 tone(sine, 45, 35, 0.3f, 1.2f, 0.6f).tremolo(3, 0.5f)};
       }},
      {{"eating", false, "three chomps"},
       kLoud,
       [](SeededRandom&) -> Voices {
         // Chomps come every 0.13 and last 0.09, leaving 0.04 of quiet between them. The added
         // square starts at 0.26 with the third chomp, so it marks the last bite.
         return join(bursts({0, 0.13f, 0.26f}, 700, 0.09f, 0.5f),
                     {tone(square, 400, 300, 0, 0.02f, 0.04f).loud(0.3f).after(0.26f)});
       }},
      {{"egg_crack", false, "brittle shell cracking in two snaps"},
       kLoud,
       [](SeededRandom&) -> Voices {
         // The first two voices form one snap and the third, starting at 0.08, is the second. It
         // is lower and set to 0.7, so it comes across as the weaker follow-up.
         return {tone(noise, 3200, 1800, 0, 0.03f, 0.06f).thin(0.4f),
                 tone(square, 1900, 900, 0, 0.015f, 0.04f).loud(0.35f),
                 tone(noise, 2600, 1400, 0, 0.03f, 0.08f).thin(0.4f).loud(0.7f).after(0.08f)};
       }},
      {{"enedrop_emit", false, "squelchy rise from below"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(sine, 140, 520, 0.02f, 0.2f, 0.2f).vibrato(25, 0.1f),
                 tone(noise, 200, 600, 0, 0.15f, 0.2f).muffled(0.35f).loud(0.5f)};
       }},
      {{"energy", false, "rising electric charge"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(square, 300, 1200, 0.01f, 0.25f, 0.2f).vibrato(16, 0.04f).pulse(0.3f),
                 tone(triangle, 600, 2400, 0.01f, 0.25f, 0.2f).loud(0.4f)};
       }},
      {{"eye_born", false, "magic rising shimmer"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(triangle, 400, 1600, 0.05f, 0.35f, 0.25f).vibrato(10, 0.05f),
                 tone(sine, 800, 3200, 0.05f, 0.3f, 0.25f).loud(0.3f)};
       }},
      {{"eye_generator", false, "pulsing machine hum"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(saw, 55, 65, 0.1f, 0.6f, 0.3f).tremolo(4, 0.6f).muffled(0.45f),
                 tone(square, 110, 130, 0.1f, 0.6f, 0.3f).pulse(0.2f).muffled(0.4f).loud(0.4f)};
       }},
      {{"eye_poof", false, "poison puff"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(noise, 1200, 300, 0, 0.05f, 0.3f).muffled(0.5f).punchy(0.5f),
                 tone(sine, 500, 150, 0, 0.03f, 0.2f).loud(0.4f)};
       }},
      {{"fin_lvl", false, "victory jingle"},
       kLoud,
       [](SeededRandom&) -> Voices {
         // Six notes 0.12 apart put the last one at 0.6, where it holds for 0.5.
         return melody({523, 659, 784, 659, 784, 1047}, 0.12f, 0.5f);
       }},
      {{"gate_close", false, "gate rattles shut"},
       kLoud,
       [](SeededRandom&) -> Voices {
         // The rattle's times add up to 0.02 + 0.15 + 0.1 = 0.27, exactly where the closing bang
         // starts. Lengthen the rattle and the bang has to move with it.
         return {tone(noise, 500, 200, 0.02f, 0.15f, 0.1f).muffled(0.4f).tremolo(30, 0.6f),
                 tone(square, 140, 90, 0.01f, 0.15f, 0.1f).pulse(0.2f).muffled(0.4f).loud(0.5f),
                 tone(noise, 600, 150, 0, 0.02f, 0.15f).after(0.27f).muffled(0.45f).punchy(0.8f)};
       }},
      {{"gate_open", false, "gate rattles open"},
       kLoud,
       [](SeededRandom&) -> Voices {
         // Mirrors gate_close: the rattle rises from 200 to 500 instead of falling, and the square
         // from 90 to 140. The timing is the same, so keep the two recipes in step.
         return {tone(noise, 200, 500, 0.02f, 0.15f, 0.1f).muffled(0.4f).tremolo(30, 0.6f),
                 tone(square, 90, 140, 0.01f, 0.15f, 0.1f).pulse(0.2f).muffled(0.4f).loud(0.5f),
                 tone(noise, 800, 200, 0, 0.02f, 0.12f).after(0.27f).muffled(0.5f).punchy(0.5f)};
       }},
      {{"get_checkpoint", false, "bright two-note chime"},
       kLoud,
       [](SeededRandom&) -> Voices {
         // Both voices jump at 0.1 by 1.5, 880 to 1320 and 1760 to 2640, so the upper stays an
         // octave above the lower. Different jump values would break the chime apart.
         return {tone(sine, 880, 880, 0, 0.08f, 0.4f).jump(0.1f, 1.5f),
                 tone(triangle, 1760, 1760, 0, 0.08f, 0.4f).jump(0.1f, 1.5f).loud(0.3f)};
       }},
      {{"ground_break", false, "floor crumbles away"},
       kLoud,
       [](SeededRandom&) -> Voices {
         // The crumbs start at uneven times inside the main crash. The last begins at 0.3 and
         // lasts 0.05, well before the crash's own 0.55 is over.
         return join({tone(noise, 600, 100, 0, 0.1f, 0.45f).muffled(0.4f).punchy(0.7f),
                      tone(sine, 90, 40, 0, 0.05f, 0.3f)},
                     bursts({0.05f, 0.12f, 0.2f, 0.3f}, 2500, 0.05f, 0.8f));
       }},
      {{"hit_body", false, "punch"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(noise, 800, 200, 0, 0.02f, 0.15f).muffled(0.5f).punchy(1),
                 tone(sine, 170, 55, 0, 0.02f, 0.15f)};
       }},
      {{"hit_good_npc", false, "falling ouch"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(square, 620, 300, 0, 0.1f, 0.12f).vibrato(20, 0.05f).pulse(0.3f)};
       }},
      {{"item_grenade", false, "pick-up blip with a clink"},
       kLoud,
       [](SeededRandom&) -> Voices {
         // The jump lifts 523 to 784.5 within one voice; the noise is a short clink on top of the
         // first note.
         return {tone(square, 523, 523, 0, 0.05f, 0.2f).jump(0.06f, 1.5f).pulse(0.3f),
                 tone(noise, 3000, 3000, 0, 0.01f, 0.05f).thin(0.6f).loud(0.4f)};
       }},
      {{"item_jetpack", false, "pick-up sweep"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(saw, 300, 900, 0.01f, 0.15f, 0.15f).muffled(0.7f),
                 tone(square, 600, 1800, 0.01f, 0.15f, 0.15f).pulse(0.25f).loud(0.4f)};
       }},
      {{"jelly_alarm", false, "wobbling siren"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(square, 520, 520, 0.01f, 0.5f, 0.1f).vibrato(6, 0.2f).pulse(0.4f)};
       }},
      {{"jelly_wave_start", false, "rising slosh"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(noise, 150, 600, 0.2f, 0.5f, 0.4f).muffled(0.35f).tremolo(5, 0.5f),
                 tone(sine, 90, 160, 0.2f, 0.5f, 0.4f).vibrato(4, 0.1f)};
       }},
      {{"jetpack", false, "jet thrust"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(noise, 500, 900, 0.05f, 0.45f, 0.3f).muffled(0.45f).punchy(0.4f),
                 tone(noise, 2000, 3000, 0.05f, 0.4f, 0.3f).thin(0.4f).loud(0.3f),
                 tone(saw, 80, 120, 0.05f, 0.4f, 0.3f).muffled(0.4f).loud(0.4f)};
       }},
      {{"jetpack_charging", false, "rising charge hum"},
       kLoud,
       [](SeededRandom&) -> Voices {
         // Both ends of the square's slide are twice those of the saw, 200 to 840 over 100 to 420,
         // so it stays an octave above all the way up.
         return {tone(saw, 100, 420, 0.02f, 0.45f, 0.2f).vibrato(12, 0.04f).muffled(0.6f),
                 tone(square, 200, 840, 0.02f, 0.45f, 0.2f).pulse(0.2f).loud(0.35f)};
       }},
      {{"kv7_link_hit", false, "electric zap"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(square, 1300, 200, 0, 0.08f, 0.1f).pulse(0.4f),
                 tone(noise, 3000, 1000, 0, 0.02f, 0.08f).thin(0.4f).loud(0.4f)};
       }},
      {{"load_gun", false, "shotgun pump"},
       kLoud,
       [](SeededRandom&) -> Voices {
         // Two strokes of the pump: the bright one at 0 and the heavier one at 0.14, whose noise
         // and square share that start.
         return {tone(noise, 2000, 1500, 0, 0.02f, 0.05f).thin(0.4f).muffled(0.8f),
                 tone(noise, 800, 600, 0, 0.02f, 0.06f).muffled(0.6f).after(0.14f).punchy(0.5f),
                 tone(square, 300, 200, 0, 0.01f, 0.04f).after(0.14f).loud(0.4f)};
       }},
      {{"mine_timer", false, "quickening beeps"},
       kLoud,
       [](SeededRandom&) -> Voices {
         Voices v;
         // The gaps shrink by 0.03 each time: 0.15, 0.12, 0.09, 0.06. A beep takes 0.04 + 0.02 =
         // 0.06, as long as the shortest gap, so the last two meet without overlapping. Any longer
         // beep would blur the end.
         for (float at : {0.f, 0.15f, 0.27f, 0.36f, 0.42f})
           v.push_back(tone(square, 1000, 1000, 0, 0.04f, 0.02f).after(at));
         return v;
       }},
      {{"move_obj", false, "scrape of a pushed object"},
       kSoft,
       [](SeededRandom&) -> Voices {
         return {tone(noise, 300, 250, 0.02f, 0.14f, 0.08f).muffled(0.4f).tremolo(35, 0.5f)};
       }},
      {{"open_new_stuff", false, "fanfare"},
       kLoud,
       [](SeededRandom&) -> Voices {
         // With a gap of 0.09 the fifth note starts at 0.36, and the extra triangle starts there
         // too, about an octave above 1047. A change to the gap or the number of notes means a new
         // after() value.
         return join(melody({392, 523, 659, 784, 1047}, 0.09f, 0.4f),
                     {tone(triangle, 2093, 2093, 0, 0.1f, 0.3f)
                          .vibrato(12, 0.02f)
                          .loud(0.3f)
                          .after(0.36f)});
       }},
      {{"photo_selfie", false, "camera shutter"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(noise, 5000, 5000, 0, 0.01f, 0.04f).thin(0.6f),
                 tone(noise, 2000, 2000, 0, 0.02f, 0.08f).after(0.08f).muffled(0.7f),
                 tone(square, 2400, 2400, 0, 0.02f, 0.05f).loud(0.3f)};
       }},
      {{"shotgun_fire", false, "shotgun blast"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(noise, 1500, 200, 0, 0.04f, 0.35f).muffled(0.6f).punchy(1),
                 tone(sine, 150, 40, 0, 0.02f, 0.25f),
                 tone(noise, 5000, 2000, 0, 0.01f, 0.08f).thin(0.5f).loud(0.5f)};
       }},
      {{"shotgun_fire_pup", false, "bigger blast with a zap"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(noise, 1800, 150, 0, 0.06f, 0.5f).muffled(0.6f).punchy(1),
                 tone(sine, 130, 30, 0, 0.03f, 0.35f),
                 tone(square, 900, 100, 0, 0.05f, 0.2f).pulse(0.3f).loud(0.5f)};
       }},
      {{"shotgun_powerup", false, "power-up sweeps"},
       kLoud,
       [](SeededRandom&) -> Voices {
         // One voice makes all the sweeps: its slide starts over every 0.12 while the times of the
         // tone, 0.55 in total, run on.
         return {tone(square, 300, 900, 0, 0.35f, 0.2f).repeating(0.12f).pulse(0.35f)};
       }},
      {{"smoke_bomb_start", false, "smoke hiss"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(noise, 3000, 1200, 0.05f, 0.5f, 0.6f).thin(0.3f).muffled(0.7f),
                 tone(noise, 300, 200, 0, 0.05f, 0.2f).muffled(0.4f).punchy(0.6f)};
       }},
      {{"step_1", false, "footstep"}, kSoft, step},
      {{"step_2", false, "footstep"}, kSoft, step},
      {{"step_3", false, "footstep"}, kSoft, step},
      {{"step_4", false, "footstep"}, kSoft, step},
      {{"step_5", false, "footstep"}, kSoft, step},
      {{"step_6", false, "footstep"}, kSoft, step},
      {{"teleport_end", false, "falling shimmer"},
       kLoud,
       [](SeededRandom&) -> Voices {
         // The same shape as teleport_start with the slides turned round, so the two clips sound
         // like a pair. The square runs at half the sine's pitch, from 1000 to 150.
         return {tone(sine, 2000, 300, 0.02f, 0.35f, 0.15f).vibrato(18, 0.06f),
                 tone(square, 1000, 150, 0.02f, 0.35f, 0.15f).pulse(0.2f).loud(0.25f)};
       }},
      {{"teleport_start", false, "rising shimmer"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(sine, 300, 2000, 0.02f, 0.35f, 0.15f).vibrato(18, 0.06f),
                 tone(square, 150, 1000, 0.02f, 0.35f, 0.15f).pulse(0.2f).loud(0.25f)};
       }},
      {{"throwing", false, "throw whoosh"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(noise, 800, 2200, 0.02f, 0.06f, 0.12f).muffled(0.6f).thin(0.3f)};
       }},
      {{"tube", false, "sucked down a pipe"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {
             tone(square, 900, 200, 0.02f, 1.2f, 0.4f).vibrato(7, 0.08f).pulse(0.3f).muffled(0.6f),
             tone(noise, 500, 200, 0.05f, 1.2f, 0.4f).muffled(0.3f).tremolo(9, 0.6f).loud(0.4f)};
       }},
      {{"victim_find_target", false, "alert double blip"},
       kLoud,
       [](SeededRandom&) -> Voices {
         // The first blip takes 0.05 + 0.04 = 0.09 and the second starts right there, at one and a
         // half times the pitch.
         return {tone(square, 880, 880, 0, 0.05f, 0.04f),
                 tone(square, 1320, 1320, 0, 0.06f, 0.1f).after(0.09f)};
       }},
      {{"victims_find_hero", false, "happy rising notes"},
       kLoud,
       [](SeededRandom&) -> Voices {
         // The third note is doubled: a quiet square joins the triangle at the same pitch and
         // start, to give the top note an edge.
         return {tone(triangle, 660, 660, 0, 0.06f, 0.1f),
                 tone(triangle, 880, 880, 0, 0.06f, 0.1f).after(0.08f),
                 tone(triangle, 1320, 1320, 0, 0.08f, 0.2f).after(0.16f),
                 tone(square, 1320, 1320, 0, 0.08f, 0.2f).pulse(0.25f).loud(0.2f).after(0.16f)};
       }},
      {{"wall_break", false, "wall crashes down"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return join({tone(noise, 700, 80, 0, 0.12f, 0.6f).muffled(0.45f).punchy(1),
                      tone(sine, 110, 40, 0, 0.05f, 0.4f)},
                     bursts({0.1f, 0.2f, 0.3f, 0.42f}, 1800, 0.08f, 0.7f));
       }},
      // Sounds for content to name: item selection, enemy attacks, deaths
      // and the first boss.
      {{"select_shotgun", false, "shotgun cocked"},
       kSoft,
       [](SeededRandom&) -> Voices {
         return {tone(noise, 2500, 1800, 0, 0.01f, 0.04f).thin(0.4f),
                 tone(noise, 900, 700, 0, 0.01f, 0.05f).muffled(0.6f).after(0.07f)};
       }},
      {{"select_grenade", false, "pin clink"},
       kSoft,
       [](SeededRandom&) -> Voices {
         return {tone(triangle, 2600, 2600, 0, 0.02f, 0.12f),
                 tone(triangle, 3900, 3900, 0, 0.01f, 0.08f).loud(0.4f)};
       }},
      {{"select_jetpack", false, "igniter blip"},
       kSoft,
       [](SeededRandom&) -> Voices {
         return {tone(noise, 1000, 2000, 0, 0.05f, 0.1f).muffled(0.5f),
                 tone(square, 400, 800, 0, 0.05f, 0.05f).pulse(0.25f).loud(0.4f)};
       }},
      {{"mops_attack", false, "wet slap"}, kLoud, [](SeededRandom& r) { return slap(r, 200); }},
      {{"sucker_attack", false, "slurp"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(sine, 200, 650, 0.01f, 0.15f, 0.12f).vibrato(30, 0.1f),
                 tone(noise, 500, 1500, 0.01f, 0.12f, 0.1f).muffled(0.4f).loud(0.5f)};
       }},
      {{"sucker_spider_attack", false, "hissing slurp"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(sine, 260, 700, 0.01f, 0.12f, 0.1f).vibrato(35, 0.12f),
                 tone(noise, 4000, 3000, 0.01f, 0.1f, 0.1f).thin(0.5f).loud(0.5f)};
       }},
      {{"spider_attack", false, "hiss and bite"},
       kLoud,
       [](SeededRandom&) -> Voices {
         // The hiss takes 0.24 in all and the bite comes at 0.2, over its fading end, so no
         // silence falls between them.
         return {tone(noise, 5000, 4000, 0.02f, 0.12f, 0.1f).thin(0.55f),
                 tone(square, 700, 300, 0, 0.02f, 0.04f).after(0.2f).loud(0.6f)};
       }},
      {{"kraken_attack", false, "tentacle whip"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(noise, 3000, 400, 0, 0.04f, 0.15f).muffled(0.7f).punchy(0.6f),
                 tone(sine, 300, 90, 0, 0.03f, 0.15f).vibrato(25, 0.1f)};
       }},
      {{"kraken_spider_attack", false, "clicking whip"},
       kLoud,
       [](SeededRandom& r) {
         // No return type is written because join already returns Voices. The lambdas that return
         // a bare braced list need one, as a list has no type to deduce.
         return join(slap(r, 260),
                     {tone(square, 1800, 1800, 0, 0.01f, 0.02f).after(0.02f).loud(0.4f)});
       }},
      {{"exploder_attack", false, "angry growl"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(saw, 120, 80, 0.02f, 0.2f, 0.15f).vibrato(22, 0.2f).muffled(0.6f),
                 tone(noise, 400, 200, 0.02f, 0.2f, 0.15f).muffled(0.35f).loud(0.5f)};
       }},
      {{"eye_attack", false, "stare zap"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(square, 1200, 300, 0, 0.1f, 0.12f).vibrato(30, 0.06f).pulse(0.2f)};
       }},
      {{"box_break", false, "crate splinters"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return join({tone(noise, 1200, 400, 0, 0.03f, 0.2f).muffled(0.6f).punchy(0.8f)},
                     bursts({0.05f, 0.11f, 0.18f}, 2000, 0.05f, 0.7f));
       }},
      {{"ene_dead", false, "splat"},
       kLoud,
       [](SeededRandom& r) -> Voices {
         // Passes the generator on to slap, so the wobble follows this clip's name. The added
         // splat comes 0.05 later, while the slap is still sounding.
         return join(slap(r, 150),
                     {tone(noise, 300, 100, 0, 0.05f, 0.25f).muffled(0.3f).after(0.05f)});
       }},
      {{"victim_dead", false, "sad falling notes"},
       kLoud,
       [](SeededRandom&) -> Voices {
         // Each of the first two notes takes 0.17 and the next starts 0.18 after it, so they stay
         // separate. Every note also sags a little, and the last one sags most, 390 to 300.
         return {tone(triangle, 660, 620, 0, 0.12f, 0.05f),
                 tone(triangle, 520, 480, 0, 0.12f, 0.05f).after(0.18f),
                 tone(triangle, 390, 300, 0, 0.2f, 0.3f).after(0.36f)};
       }},
      {{"hero_dead", false, "falling groan"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {
             tone(square, 500, 120, 0.01f, 0.5f, 0.3f).vibrato(8, 0.05f).pulse(0.3f).muffled(0.7f),
             tone(noise, 400, 100, 0, 0.05f, 0.3f).muffled(0.4f).punchy(0.5f)};
       }},
      {{"boss1_start", false, "monster roar"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(saw, 140, 70, 0.05f, 0.7f, 0.5f).vibrato(14, 0.18f).muffled(0.55f),
                 tone(noise, 600, 200, 0.05f, 0.6f, 0.5f).muffled(0.4f).loud(0.6f)};
       }},
      {{"boss1_attack", false, "monster spawns a minion"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(sine, 120, 600, 0.02f, 0.25f, 0.2f).vibrato(20, 0.1f),
                 tone(noise, 300, 900, 0.02f, 0.2f, 0.2f).muffled(0.4f).loud(0.5f)};
       }},
      {{"boss1_attack2", false, "monster smash"},
       kLoud,
       [](SeededRandom&) -> Voices {
         return {tone(noise, 700, 80, 0, 0.08f, 0.7f).muffled(0.45f).punchy(1),
                 tone(saw, 100, 40, 0, 0.08f, 0.5f).muffled(0.5f).loud(0.6f)};
       }},
      {{"boss1_end_dead", false, "final collapse"},
       kLoud,
       [](SeededRandom&) -> Voices {
         // The layers end one after another: the saw after about 1.0, the sine after 1.6 and the
         // noise after 1.8.
         return {tone(noise, 500, 40, 0, 0.2f, 1.6f).muffled(0.35f).punchy(1),
                 tone(sine, 80, 25, 0, 0.2f, 1.4f),
                 tone(saw, 300, 50, 0.01f, 0.4f, 0.6f).vibrato(6, 0.1f).muffled(0.5f).loud(0.4f)};
       }},
      {{"ambient_day", true, "wind with far-off birds (6 s loop)"}, kQuiet, nullptr, day_ambience},
      {{"ambient_night", true, "low drone with crickets (6 s loop)"},
       kQuiet,
       nullptr,
       night_ambience},
      {{"copter_loop", true, "copter rotor and engine (1 s loop)"}, kSoft, nullptr, copter_engine},
  };
  // Handing out a reference matters: find_recipe returns pointers into this vector, and a copy
  // would leave them dangling.
  return all;
}

// Walks the table from the top and compares names exactly, upper and lower case included. An
// unknown or mistyped name gives nullptr, which both callers turn into an empty answer.
const Recipe* find_recipe(std::string_view name) {
  const auto& all = recipes();
  auto it =
      std::find_if(all.begin(), all.end(), [&](const Recipe& r) { return r.info.name == name; });
  // Turns the iterator into a plain pointer into the static table, good for the rest of the run
  // because no row is added or moved after the table is built.
  return it == all.end() ? nullptr : &*it;
}

}  // namespace

// Copies the descriptions out of the recipes, leaving levels and functions private to this code.
const std::vector<SoundInfo>& sound_list() {
  // The lambda runs once, on the first call, and builds the recipe table too if nothing has used
  // it yet.
  static const std::vector<SoundInfo> list = [] {
    std::vector<SoundInfo> out;
    // Keeps table order, which gives callers the fixed order they rely on.
    for (const Recipe& r : recipes()) out.push_back(r.info);
    return out;
  }();
  return list;
}

// The pointer leads into the recipe table, not into the vector from sound_list. The two hold equal
// descriptions at different addresses, so compare names and never pointers.
const SoundInfo* find_sound(std::string_view name) {
  const Recipe* recipe = find_recipe(name);
  return recipe ? &recipe->info : nullptr;
}

// Does the whole synthesis again on every call and keeps nothing, so a caller that needs a clip
// twice should hold on to it.
SoundClip make_sound(std::string_view name) {
  const Recipe* recipe = find_recipe(name);
  // Returns before anything is synthesised; the clip then has a sample rate of 0, for which
  // seconds() gives 0 and does not divide.
  if (!recipe) return {};
  // A new generator for each call, so a clip depends on its name and not on which clips were made
  // before it.
  SeededRandom rng = SeededRandom::for_name(name);
  // Loops fill the samples directly, the other rows go through render. The recipe and render draw
  // on the same generator, so one more draw in a recipe may also alter the noise that render
  // makes.
  std::vector<float> samples =
      recipe->samples ? recipe->samples(rng) : render(recipe->voices(rng), rng);
  // Changes the samples in place and has to come before the conversion, while they are still
  // floats: scaling 16-bit values afterwards would lose detail.
  normalise(samples, recipe->peak);
  // Filled by position: sample rate, no samples yet, then the row's loop flag.
  SoundClip clip{kSampleRate, {}, recipe->info.loop};
  clip.samples.reserve(samples.size());
  // Clamps before scaling, so a stray 1.2 becomes 32767 instead of overflowing the 16-bit type. A
  // peak of 0.8 comes out as 26214, and -1 as -32767.
  for (float s : samples)
    clip.samples.push_back(int16_t(std::lround(std::clamp(s, -1.f, 1.f) * 32767)));
  return clip;
}

}  // namespace grimstep::assets
