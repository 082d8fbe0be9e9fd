#include "timer.h"

#include <8051.h>

#include "an21xx.h"

/* Timer 0 counts CLK/12: 2,000 counts are 1 ms at 24 MHz. */
#define RELOAD (65536 - 2000)

static volatile unsigned int ticks;

void timer0_isr(void) __interrupt(TIMER0_VECTOR)
{
  TH0 = RELOAD >> 8;
  TL0 = RELOAD & 0xFF;
  ++ticks;
}

void timer_start(void)
{
  TMOD = (TMOD & 0xF0) | 0x01; /* 16-bit mode */
  TH0 = RELOAD >> 8;
  TL0 = RELOAD & 0xFF;
  ET0 = 1;
  TR0 = 1;
}

unsigned int timer_now(void)
{
  unsigned int now;
  ET0 = 0; /* both bytes from the same tick */
  now = ticks;
  ET0 = 1;
  return now;
}

void timer_wait(unsigned char count)
{
  unsigned int start = timer_now();
  while ((unsigned int)(timer_now() - start) < count) {
  }
}
