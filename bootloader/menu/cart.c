/* The only part of the boot loader that differs between the two cartridge models: where the
 * control registers answer. Both take the same unlock sequence, one register write and the
 * closing write; the second model's block sits QZ_MODEL2_REG_SHIFT words lower. */
#include "cart.h"

#include "hw.h"
#include "qz_protocol.h"

#if QZ_CART_MODEL == 1
#define REG_SHIFT 0UL
#elif QZ_CART_MODEL == 2
#define REG_SHIFT QZ_MODEL2_REG_SHIFT
#else
#error "QZ_CART_MODEL must be 1 or 2"
#endif

/* The GBA sees word address w of the cartridge bus at 0x08000000 + 2 w. */
#define BUS(word) (GBA_ROM + 2UL * ((word) - REG_SHIFT))

/* In IWRAM, ARM state: stores `count` writes, then resets. Never returns. */
void qz_launch(const struct qz_bus_write* writes, unsigned count)
    __attribute__((long_call, noreturn));

static unsigned add_register_write(struct qz_bus_write* writes, unsigned n, unsigned long reg,
                                   uint16_t value) {
  static const struct {
    unsigned long word;
    uint16_t value;
  } unlock[] = {
      {QZ_UNLOCK_ADDR_A, QZ_UNLOCK_WORD_1},
      {QZ_UNLOCK_ADDR_B, QZ_UNLOCK_WORD_2},
      {QZ_UNLOCK_ADDR_A, QZ_UNLOCK_WORD_3},
      {QZ_UNLOCK_ADDR_B, QZ_UNLOCK_WORD_4},
  };
  for (unsigned i = 0; i < sizeof unlock / sizeof unlock[0]; ++i) {
    writes[n].address = BUS(unlock[i].word);
    writes[n++].value = unlock[i].value;
  }
  writes[n].address = BUS(reg);
  writes[n++].value = value;
  writes[n].address = BUS(QZ_REG_CLOSE);
  writes[n++].value = 0;
  return n;
}

unsigned qz_start_sequence(const struct qz_boot_entry* entry, struct qz_bus_write* writes) {
  unsigned n = add_register_write(writes, 0, QZ_REG_SRAM_BANK, entry->save_offset);
  /* The ROM base last: from that store on, the loader's own flash is gone from view. */
  return add_register_write(writes, n, QZ_REG_ROM_BASE, entry->block_offset);
}

void qz_start_game(const struct qz_boot_entry* entry) {
  static struct qz_bus_write writes[QZ_START_WRITES]; /* in IWRAM, like the code using it */
  qz_launch(writes, qz_start_sequence(entry, writes));
}
