/* Key presses, with auto-repeat for the direction keys held down. */
#ifndef QZ_GBA_INPUT_H
#define QZ_GBA_INPUT_H

#include <stdint.h>

/* Takes the keys held now as already seen, so that a key held down since power-on does not
 * count as pressed. */
void qz_input_init(void);

/* Reads the keys once per frame; returns the keys that went down this frame, plus a held
 * direction key every few frames after a short delay. */
uint16_t qz_input_poll(void);

#endif
