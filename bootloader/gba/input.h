/* Key presses, with auto-repeat for the direction keys held down. */
#ifndef QZ_GBA_INPUT_H
#define QZ_GBA_INPUT_H

#include <stdint.h>

/* Reads the keys once per frame; returns the keys that went down this frame, plus a held
 * direction key every few frames after a short delay. */
uint16_t qz_input_poll(void);

#endif
