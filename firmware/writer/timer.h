/* Millisecond ticks from timer 0, for delays and time limits. */
#ifndef QZ_FW_TIMER_H
#define QZ_FW_TIMER_H

void timer_start(void);
unsigned int timer_now(void);            /* ticks since start, wrapping */
void timer_wait(unsigned char ticks);

#endif
