/* Millisecond ticks from timer 0, for delays and time limits. */
#ifndef QZ_FW_TIMER_H
#define QZ_FW_TIMER_H

#include "an21xx.h"

/* Declared here so that main.c, which includes this header, places the interrupt vector. */
void timer0_isr(void) __interrupt(TIMER0_VECTOR);

void timer_start(void);
unsigned int timer_now(void);            /* ticks since start, wrapping */
void timer_wait(unsigned char ticks);

#endif
