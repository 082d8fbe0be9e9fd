#include "input.h"

#include "hw.h"

#define REPEAT_DELAY 20 /* frames before a held direction key repeats */
#define REPEAT_RATE 5   /* frames between repeats */
#define DIRECTIONS (KEY_UP | KEY_DOWN | KEY_LEFT | KEY_RIGHT)

static uint16_t held_before;
static uint16_t held_frames;

void qz_input_init(void) {
  held_before = (uint16_t)(~REG_KEYINPUT & KEY_MASK);
  held_frames = 0;
}

uint16_t qz_input_poll(void) {
  uint16_t held = (uint16_t)(~REG_KEYINPUT & KEY_MASK);
  uint16_t pressed = (uint16_t)(held & ~held_before);
  uint16_t directions = held & DIRECTIONS;
  if (directions && directions == (held_before & DIRECTIONS)) {
    ++held_frames;
    if (held_frames >= REPEAT_DELAY && (held_frames - REPEAT_DELAY) % REPEAT_RATE == 0) pressed |= directions;
  } else {
    held_frames = 0;
  }
  held_before = held;
  return pressed;
}
