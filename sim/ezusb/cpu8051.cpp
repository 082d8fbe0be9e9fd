#include "qz/sim/ezusb/cpu8051.h"

#include "qz/sim/ezusb/instruction_table.h"

namespace qz::sim::ezusb {
namespace {

constexpr std::uint8_t kCy = 0x80, kAc = 0x40, kOv = 0x04;

bool Parity(std::uint8_t v) { return __builtin_parity(v) != 0; }

}  // namespace

Cpu8051::Cpu8051(XdataHook* hook, std::uint32_t io_base) : hook_(hook), io_base_(io_base) {
  Reset();
}

void Cpu8051::Reset() {
  sfr_.fill(0);
  sfr_[kSfrSp - 0x80] = 0x07;
  sfr_[kSfrCkcon - 0x80] = 0x01;  // MOVX stretched by one cycle until the program says otherwise
  for (std::uint8_t port : {0x80, 0x90, 0xA0, 0xB0}) sfr_[port - 0x80] = 0xFF;
  pc_ = 0;
  rbase_ = 0;
  in_service_ = 0;
  irq_recheck_ = false;
  after_reti_ = false;
  timers_running_ = false;
  cycle_cost_ = 0;
  prescale_[0] = prescale_[1] = 0;
}

std::uint16_t Cpu8051::Fetch16() {
  std::uint16_t high = Fetch();
  return static_cast<std::uint16_t>(high << 8 | Fetch());
}

std::uint8_t Cpu8051::ReadSfr(std::uint8_t address) const {
  std::uint8_t value = sfr_[address - 0x80];
  if (address == kSfrPsw) {
    value = static_cast<std::uint8_t>((value & 0xFE) | Parity(sfr_[kSfrAcc - 0x80]));
  }
  return value;
}

void Cpu8051::WriteSfr(std::uint8_t address, std::uint8_t value) {
  sfr_[address - 0x80] = value;
  switch (address) {
    case kSfrPsw:
      rbase_ = value & 0x18;
      break;
    case kSfrTcon:
    case kSfrTmod:
      UpdateTimerState();
      irq_recheck_ = true;
      break;
    case kSfrIe:
    case kSfrIp:
    case kSfrEie:
    case kSfrEip:
    case kSfrExif:
    case kSfrScon:
      irq_recheck_ = true;
      break;
    default:
      break;
  }
}

std::uint8_t Cpu8051::ReadDirect(std::uint8_t address) const {
  return address < 0x80 ? iram_[address] : ReadSfr(address);
}

void Cpu8051::WriteDirect(std::uint8_t address, std::uint8_t value) {
  if (address < 0x80) {
    iram_[address] = value;
  } else {
    WriteSfr(address, value);
  }
}

bool Cpu8051::ReadBit(std::uint8_t bit) const {
  std::uint8_t address = bit < 0x80 ? static_cast<std::uint8_t>(0x20 + (bit >> 3)) : bit & 0xF8;
  return (ReadDirect(address) >> (bit & 7)) & 1;
}

void Cpu8051::WriteBit(std::uint8_t bit, bool value) {
  std::uint8_t address = bit < 0x80 ? static_cast<std::uint8_t>(0x20 + (bit >> 3)) : bit & 0xF8;
  std::uint8_t mask = static_cast<std::uint8_t>(1u << (bit & 7));
  std::uint8_t old = address < 0x80 ? iram_[address] : sfr_[address - 0x80];
  WriteDirect(address, static_cast<std::uint8_t>(value ? old | mask : old & ~mask));
}

// Only MOVX reaches external data; CKCON bits 0-2 stretch each access by that many cycles.
std::uint8_t Cpu8051::ReadXdata(std::uint16_t address) {
  cycle_cost_ += sfr_[kSfrCkcon - 0x80] & 7;
  if (address >= io_base_) return hook_->ReadIo(address);
  return memory_[address];
}

void Cpu8051::WriteXdata(std::uint16_t address, std::uint8_t value) {
  cycle_cost_ += sfr_[kSfrCkcon - 0x80] & 7;
  if (address >= io_base_) {
    hook_->WriteIo(address, value);
  } else {
    memory_[address] = value;
  }
}

std::uint16_t Cpu8051::Dptr() const {
  const unsigned low = (sfr_[kSfrDps - 0x80] & 1) ? kSfrDpl1 : kSfrDpl;
  return static_cast<std::uint16_t>(sfr_[low + 1 - 0x80] << 8 | sfr_[low - 0x80]);
}

void Cpu8051::SetDptr(std::uint16_t value) {
  const unsigned low = (sfr_[kSfrDps - 0x80] & 1) ? kSfrDpl1 : kSfrDpl;
  sfr_[low - 0x80] = static_cast<std::uint8_t>(value);
  sfr_[low + 1 - 0x80] = static_cast<std::uint8_t>(value >> 8);
}

void Cpu8051::SetCarry(bool c) {
  Psw() = static_cast<std::uint8_t>(c ? Psw() | kCy : Psw() & ~kCy);
}

void Cpu8051::Push(std::uint8_t value) {
  std::uint8_t& sp = sfr_[kSfrSp - 0x80];
  iram_[++sp] = value;
}

std::uint8_t Cpu8051::Pop() {
  std::uint8_t& sp = sfr_[kSfrSp - 0x80];
  return iram_[sp--];
}

void Cpu8051::Add(std::uint8_t value, bool carry_in) {
  const unsigned a = Acc(), c = carry_in ? 1 : 0;
  const unsigned result = a + value + c;
  std::uint8_t psw = Psw() & static_cast<std::uint8_t>(~(kCy | kAc | kOv));
  if (result > 0xFF) psw |= kCy;
  if ((a & 0x0F) + (value & 0x0F) + c > 0x0F) psw |= kAc;
  if ((a ^ result) & (value ^ result) & 0x80) psw |= kOv;
  Psw() = psw;
  Acc() = static_cast<std::uint8_t>(result);
}

void Cpu8051::Subb(std::uint8_t value) {
  const unsigned a = Acc(), c = Carry() ? 1 : 0;
  const unsigned result = a - value - c;
  std::uint8_t psw = Psw() & static_cast<std::uint8_t>(~(kCy | kAc | kOv));
  if (a < value + c) psw |= kCy;
  if ((a & 0x0F) < (value & 0x0F) + c) psw |= kAc;
  if ((a ^ value) & (a ^ result) & 0x80) psw |= kOv;
  Psw() = psw;
  Acc() = static_cast<std::uint8_t>(result);
}

void Cpu8051::Compare(std::uint8_t a, std::uint8_t b) {
  const auto rel = static_cast<std::int8_t>(Fetch());
  SetCarry(a < b);
  if (a != b) Jump(rel);
}

void Cpu8051::RaiseUsbInterrupt() {
  sfr_[kSfrExif - 0x80] |= 0x10;
  irq_recheck_ = true;
}

void Cpu8051::UpdateTimerState() {
  timers_running_ = (sfr_[kSfrTcon - 0x80] & 0x50) != 0;
}

// Each timer counts clocks / 12, or clocks / 4 when its CKCON bit (T0M, T1M) is set.
void Cpu8051::TickTimers(unsigned machine_cycles) {
  std::uint8_t& tcon = sfr_[kSfrTcon - 0x80];
  const std::uint8_t tmod = sfr_[kSfrTmod - 0x80];
  const std::uint8_t ckcon = sfr_[kSfrCkcon - 0x80];
  for (int t = 0; t < 2; ++t) {
    if (!(tcon & (t ? 0x40 : 0x10))) continue;
    const int mode = (tmod >> (4 * t)) & 3;
    if (t == 1 && mode == 3) continue;  // timer 1 stops in mode 3
    const unsigned divisor = (ckcon & (t ? 0x10 : 0x08)) ? 4 : 12;
    prescale_[t] += machine_cycles * kClocksPerCycle;
    const unsigned cycles = prescale_[t] / divisor;
    prescale_[t] %= divisor;
    if (cycles == 0) continue;
    std::uint8_t& tl = sfr_[(t ? kSfrTl1 : kSfrTl0) - 0x80];
    std::uint8_t& th = sfr_[(t ? kSfrTh1 : kSfrTh0) - 0x80];
    const std::uint8_t overflow_flag = t ? 0x80 : 0x20;
    bool overflow = false;
    switch (mode) {
      case 0: {  // 13 bits: TH and the low 5 bits of TL
        unsigned v = (th << 5 | (tl & 0x1F)) + cycles;
        overflow = v > 0x1FFF;
        v &= 0x1FFF;
        th = static_cast<std::uint8_t>(v >> 5);
        tl = static_cast<std::uint8_t>((tl & 0xE0) | (v & 0x1F));
        break;
      }
      case 1: {
        unsigned v = (th << 8 | tl) + cycles;
        overflow = v > 0xFFFF;
        th = static_cast<std::uint8_t>(v >> 8);
        tl = static_cast<std::uint8_t>(v);
        break;
      }
      case 2: {  // 8 bits, reloaded from TH
        unsigned v = tl + cycles;
        while (v > 0xFF) {
          overflow = true;
          v = v - 0x100 + th;
        }
        tl = static_cast<std::uint8_t>(v);
        break;
      }
      default: {  // mode 3, timer 0: TL0 counts; TH0 counts under TR1 and sets TF1
        unsigned v = tl + cycles;
        overflow = v > 0xFF;
        tl = static_cast<std::uint8_t>(v);
        if (tcon & 0x40) {
          unsigned h = th + cycles;
          if (h > 0xFF) tcon |= 0x80;
          th = static_cast<std::uint8_t>(h);
        }
        break;
      }
    }
    if (overflow) {
      tcon |= overflow_flag;
      irq_recheck_ = true;
    }
  }
}

// Sources in the order of their natural priority: vector, request test, enable bit in IE or
// EIE, priority bit in IP or EIP, flag cleared when the handler starts.
void Cpu8051::CheckInterrupts() {
  irq_recheck_ = false;
  const std::uint8_t ie = sfr_[kSfrIe - 0x80];
  if (!(ie & 0x80)) return;
  std::uint8_t& tcon = sfr_[kSfrTcon - 0x80];
  const std::uint8_t scon = sfr_[kSfrScon - 0x80];
  const std::uint8_t ip = sfr_[kSfrIp - 0x80];
  const std::uint8_t eie = sfr_[kSfrEie - 0x80];
  const std::uint8_t eip = sfr_[kSfrEip - 0x80];
  const bool usb = (sfr_[kSfrExif - 0x80] & 0x10) && (eie & 0x01);
  struct Source {
    bool pending;
    bool high;
    std::uint16_t vector;
    std::uint8_t clear;  // TCON bits cleared on entry
  };
  const Source sources[] = {
      {(tcon & 0x02) && (ie & 0x01), (ip & 0x01) != 0, 0x03, 0x02},
      {(tcon & 0x20) && (ie & 0x02), (ip & 0x02) != 0, 0x0B, 0x20},
      {(tcon & 0x08) && (ie & 0x04), (ip & 0x04) != 0, 0x13, 0x08},
      {(tcon & 0x80) && (ie & 0x08), (ip & 0x08) != 0, 0x1B, 0x80},
      {(scon & 0x03) && (ie & 0x10), (ip & 0x10) != 0, 0x23, 0x00},
      {usb, (eip & 0x01) != 0, 0x43, 0x00},
  };
  const Source* chosen = nullptr;
  for (bool high : {true, false}) {
    for (const Source& s : sources) {
      if (s.pending && s.high == high) {
        chosen = &s;
        break;
      }
    }
    if (chosen) break;
  }
  if (!chosen) return;
  const std::uint8_t level = chosen->high ? 2 : 1;
  if (in_service_ >= level) {
    irq_recheck_ = true;  // waits for RETI
    return;
  }
  tcon = static_cast<std::uint8_t>(tcon & ~chosen->clear);
  in_service_ |= level;
  Push(static_cast<std::uint8_t>(pc_));
  Push(static_cast<std::uint8_t>(pc_ >> 8));
  pc_ = chosen->vector;
  cycles_ += kInstructionTable[0x12].clocks / kClocksPerCycle;  // the core's own LCALL
  irq_recheck_ = true;  // a pending high-priority source may still interrupt this one
}

std::uint64_t Cpu8051::Run(std::uint64_t max_instructions, std::uint64_t until_cycle) {
  stop_ = false;
  std::uint64_t done = 0;
  while (done < max_instructions && cycles_ < until_cycle && !stop_) {
    if (irq_recheck_ && !after_reti_) CheckInterrupts();
    after_reti_ = false;
    const std::uint8_t op = Fetch();
    cycle_cost_ = kInstructionTable[op].clocks / kClocksPerCycle;
    Execute(op);
    cycles_ += cycle_cost_;
    if (timers_running_) TickTimers(cycle_cost_);
    ++done;
  }
  return done;
}

void Cpu8051::Execute(std::uint8_t op) {
  // Operand helpers: the low three bits select Rn (0x08-0x0F) or @Ri (0x06-0x07).
  auto reg = [&]() -> std::uint8_t& { return Reg(op & 7); };
  auto ind = [&]() -> std::uint8_t& { return iram_[Reg(op & 1)]; };
  // The second operand of the ALU rows 0x2x-0x9x: #imm, direct, @Ri, Rn.
  auto alu_operand = [&]() -> std::uint8_t {
    switch (op & 0x0F) {
      case 0x4: return Fetch();
      case 0x5: return ReadDirect(Fetch());
      case 0x6: case 0x7: return ind();
      default: return reg();
    }
  };

  switch (op) {
    case 0x00: break;  // NOP
    case 0x01: case 0x21: case 0x41: case 0x61: case 0x81: case 0xA1: case 0xC1: case 0xE1: {
      std::uint8_t low = Fetch();
      pc_ = static_cast<std::uint16_t>((pc_ & 0xF800) | ((op & 0xE0) << 3) | low);
      break;
    }
    case 0x11: case 0x31: case 0x51: case 0x71: case 0x91: case 0xB1: case 0xD1: case 0xF1: {
      std::uint8_t low = Fetch();
      Push(static_cast<std::uint8_t>(pc_));
      Push(static_cast<std::uint8_t>(pc_ >> 8));
      pc_ = static_cast<std::uint16_t>((pc_ & 0xF800) | ((op & 0xE0) << 3) | low);
      break;
    }
    case 0x02: pc_ = Fetch16(); break;
    case 0x12: {
      std::uint16_t target = Fetch16();
      Push(static_cast<std::uint8_t>(pc_));
      Push(static_cast<std::uint8_t>(pc_ >> 8));
      pc_ = target;
      break;
    }
    case 0x22: case 0x32: {  // RET, RETI
      std::uint16_t high = Pop();
      pc_ = static_cast<std::uint16_t>(high << 8 | Pop());
      if (op == 0x32) {
        in_service_ = (in_service_ & 2) ? (in_service_ & 1) : 0;
        irq_recheck_ = true;
        after_reti_ = true;  // one instruction runs before the next interrupt
      }
      break;
    }
    case 0x03: Acc() = static_cast<std::uint8_t>(Acc() >> 1 | Acc() << 7); break;
    case 0x13: {
      bool c = Acc() & 1;
      Acc() = static_cast<std::uint8_t>(Acc() >> 1 | (Carry() ? 0x80 : 0));
      SetCarry(c);
      break;
    }
    case 0x23: Acc() = static_cast<std::uint8_t>(Acc() << 1 | Acc() >> 7); break;
    case 0x33: {
      bool c = Acc() & 0x80;
      Acc() = static_cast<std::uint8_t>(Acc() << 1 | (Carry() ? 1 : 0));
      SetCarry(c);
      break;
    }
    case 0x04: ++Acc(); break;
    case 0x05: { std::uint8_t a = Fetch(); WriteDirect(a, static_cast<std::uint8_t>(ReadDirect(a) + 1)); break; }
    case 0x06: case 0x07: ++ind(); break;
    case 0x08: case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x0E: case 0x0F:
      ++reg();
      break;
    case 0x14: --Acc(); break;
    case 0x15: { std::uint8_t a = Fetch(); WriteDirect(a, static_cast<std::uint8_t>(ReadDirect(a) - 1)); break; }
    case 0x16: case 0x17: --ind(); break;
    case 0x18: case 0x19: case 0x1A: case 0x1B: case 0x1C: case 0x1D: case 0x1E: case 0x1F:
      --reg();
      break;
    case 0x10: {  // JBC
      std::uint8_t bit = Fetch();
      auto rel = static_cast<std::int8_t>(Fetch());
      if (ReadBit(bit)) {
        WriteBit(bit, false);
        Jump(rel);
      }
      break;
    }
    case 0x20: { std::uint8_t bit = Fetch(); auto rel = static_cast<std::int8_t>(Fetch()); if (ReadBit(bit)) Jump(rel); break; }
    case 0x30: { std::uint8_t bit = Fetch(); auto rel = static_cast<std::int8_t>(Fetch()); if (!ReadBit(bit)) Jump(rel); break; }
    case 0x40: { auto rel = static_cast<std::int8_t>(Fetch()); if (Carry()) Jump(rel); break; }
    case 0x50: { auto rel = static_cast<std::int8_t>(Fetch()); if (!Carry()) Jump(rel); break; }
    case 0x60: { auto rel = static_cast<std::int8_t>(Fetch()); if (Acc() == 0) Jump(rel); break; }
    case 0x70: { auto rel = static_cast<std::int8_t>(Fetch()); if (Acc() != 0) Jump(rel); break; }
    case 0x80: { auto rel = static_cast<std::int8_t>(Fetch()); Jump(rel); break; }
    case 0x73: pc_ = static_cast<std::uint16_t>(Dptr() + Acc()); break;

    case 0x24: case 0x25: case 0x26: case 0x27: case 0x28: case 0x29: case 0x2A: case 0x2B:
    case 0x2C: case 0x2D: case 0x2E: case 0x2F:
      Add(alu_operand(), false);
      break;
    case 0x34: case 0x35: case 0x36: case 0x37: case 0x38: case 0x39: case 0x3A: case 0x3B:
    case 0x3C: case 0x3D: case 0x3E: case 0x3F:
      Add(alu_operand(), Carry());
      break;
    case 0x94: case 0x95: case 0x96: case 0x97: case 0x98: case 0x99: case 0x9A: case 0x9B:
    case 0x9C: case 0x9D: case 0x9E: case 0x9F:
      Subb(alu_operand());
      break;
    case 0x44: case 0x45: case 0x46: case 0x47: case 0x48: case 0x49: case 0x4A: case 0x4B:
    case 0x4C: case 0x4D: case 0x4E: case 0x4F:
      Acc() |= alu_operand();
      break;
    case 0x54: case 0x55: case 0x56: case 0x57: case 0x58: case 0x59: case 0x5A: case 0x5B:
    case 0x5C: case 0x5D: case 0x5E: case 0x5F:
      Acc() &= alu_operand();
      break;
    case 0x64: case 0x65: case 0x66: case 0x67: case 0x68: case 0x69: case 0x6A: case 0x6B:
    case 0x6C: case 0x6D: case 0x6E: case 0x6F:
      Acc() ^= alu_operand();
      break;
    case 0x42: { std::uint8_t a = Fetch(); WriteDirect(a, ReadDirect(a) | Acc()); break; }
    case 0x43: { std::uint8_t a = Fetch(); std::uint8_t v = Fetch(); WriteDirect(a, ReadDirect(a) | v); break; }
    case 0x52: { std::uint8_t a = Fetch(); WriteDirect(a, ReadDirect(a) & Acc()); break; }
    case 0x53: { std::uint8_t a = Fetch(); std::uint8_t v = Fetch(); WriteDirect(a, ReadDirect(a) & v); break; }
    case 0x62: { std::uint8_t a = Fetch(); WriteDirect(a, ReadDirect(a) ^ Acc()); break; }
    case 0x63: { std::uint8_t a = Fetch(); std::uint8_t v = Fetch(); WriteDirect(a, ReadDirect(a) ^ v); break; }

    case 0x72: { bool b = ReadBit(Fetch()); SetCarry(Carry() || b); break; }
    case 0xA0: { bool b = ReadBit(Fetch()); SetCarry(Carry() || !b); break; }
    case 0x82: { bool b = ReadBit(Fetch()); SetCarry(Carry() && b); break; }
    case 0xB0: { bool b = ReadBit(Fetch()); SetCarry(Carry() && !b); break; }
    case 0x92: WriteBit(Fetch(), Carry()); break;
    case 0xA2: SetCarry(ReadBit(Fetch())); break;
    case 0xB2: { std::uint8_t bit = Fetch(); WriteBit(bit, !ReadBit(bit)); break; }
    case 0xB3: SetCarry(!Carry()); break;
    case 0xC2: WriteBit(Fetch(), false); break;
    case 0xC3: SetCarry(false); break;
    case 0xD2: WriteBit(Fetch(), true); break;
    case 0xD3: SetCarry(true); break;

    case 0x74: Acc() = Fetch(); break;
    case 0x75: { std::uint8_t a = Fetch(); WriteDirect(a, Fetch()); break; }
    case 0x76: case 0x77: ind() = Fetch(); break;
    case 0x78: case 0x79: case 0x7A: case 0x7B: case 0x7C: case 0x7D: case 0x7E: case 0x7F:
      reg() = Fetch();
      break;
    case 0x85: { std::uint8_t src = Fetch(); std::uint8_t dst = Fetch(); WriteDirect(dst, ReadDirect(src)); break; }
    case 0x86: case 0x87: { std::uint8_t a = Fetch(); WriteDirect(a, ind()); break; }
    case 0x88: case 0x89: case 0x8A: case 0x8B: case 0x8C: case 0x8D: case 0x8E: case 0x8F: {
      std::uint8_t a = Fetch();
      WriteDirect(a, reg());
      break;
    }
    case 0x90: SetDptr(Fetch16()); break;
    case 0xA3: SetDptr(static_cast<std::uint16_t>(Dptr() + 1)); break;
    case 0xA6: case 0xA7: ind() = ReadDirect(Fetch()); break;
    case 0xA8: case 0xA9: case 0xAA: case 0xAB: case 0xAC: case 0xAD: case 0xAE: case 0xAF:
      reg() = ReadDirect(Fetch());
      break;
    case 0xE5: Acc() = ReadDirect(Fetch()); break;
    case 0xE6: case 0xE7: Acc() = ind(); break;
    case 0xE8: case 0xE9: case 0xEA: case 0xEB: case 0xEC: case 0xED: case 0xEE: case 0xEF:
      Acc() = reg();
      break;
    case 0xF5: WriteDirect(Fetch(), Acc()); break;
    case 0xF6: case 0xF7: ind() = Acc(); break;
    case 0xF8: case 0xF9: case 0xFA: case 0xFB: case 0xFC: case 0xFD: case 0xFE: case 0xFF:
      reg() = Acc();
      break;

    case 0x83: Acc() = memory_[static_cast<std::uint16_t>(pc_ + Acc())]; break;
    case 0x93: Acc() = memory_[static_cast<std::uint16_t>(Dptr() + Acc())]; break;
    case 0xE0: Acc() = ReadXdata(Dptr()); break;
    case 0xE2: case 0xE3:
      Acc() = ReadXdata(static_cast<std::uint16_t>(sfr_[kSfrMpage - 0x80] << 8 | Reg(op & 1)));
      break;
    case 0xF0: WriteXdata(Dptr(), Acc()); break;
    case 0xF2: case 0xF3:
      WriteXdata(static_cast<std::uint16_t>(sfr_[kSfrMpage - 0x80] << 8 | Reg(op & 1)), Acc());
      break;

    case 0x84: {  // DIV AB
      std::uint8_t& b = sfr_[kSfrB - 0x80];
      std::uint8_t psw = Psw() & static_cast<std::uint8_t>(~(kCy | kOv));
      if (b == 0) {
        psw |= kOv;
      } else {
        std::uint8_t q = Acc() / b;
        b = Acc() % b;
        Acc() = q;
      }
      Psw() = psw;
      break;
    }
    case 0xA4: {  // MUL AB
      std::uint8_t& b = sfr_[kSfrB - 0x80];
      unsigned product = Acc() * b;
      Acc() = static_cast<std::uint8_t>(product);
      b = static_cast<std::uint8_t>(product >> 8);
      Psw() = static_cast<std::uint8_t>((Psw() & ~(kCy | kOv)) | (product > 0xFF ? kOv : 0));
      break;
    }
    case 0xA5: break;  // reserved opcode: does nothing

    case 0xB4: { std::uint8_t v = Fetch(); Compare(Acc(), v); break; }
    case 0xB5: { std::uint8_t v = ReadDirect(Fetch()); Compare(Acc(), v); break; }
    case 0xB6: case 0xB7: { std::uint8_t v = Fetch(); Compare(ind(), v); break; }
    case 0xB8: case 0xB9: case 0xBA: case 0xBB: case 0xBC: case 0xBD: case 0xBE: case 0xBF: {
      std::uint8_t v = Fetch();
      Compare(reg(), v);
      break;
    }
    case 0xC0: Push(ReadDirect(Fetch())); break;
    case 0xD0: { std::uint8_t a = Fetch(); WriteDirect(a, Pop()); break; }
    case 0xC4: Acc() = static_cast<std::uint8_t>(Acc() << 4 | Acc() >> 4); break;
    case 0xC5: {
      std::uint8_t a = Fetch();
      std::uint8_t v = ReadDirect(a);
      WriteDirect(a, Acc());
      Acc() = v;
      break;
    }
    case 0xC6: case 0xC7: std::swap(Acc(), ind()); break;
    case 0xC8: case 0xC9: case 0xCA: case 0xCB: case 0xCC: case 0xCD: case 0xCE: case 0xCF:
      std::swap(Acc(), reg());
      break;
    case 0xD6: case 0xD7: {
      std::uint8_t& m = ind();
      std::uint8_t a = Acc();
      Acc() = static_cast<std::uint8_t>((a & 0xF0) | (m & 0x0F));
      m = static_cast<std::uint8_t>((m & 0xF0) | (a & 0x0F));
      break;
    }
    case 0xD4: {  // DA A
      unsigned a = Acc();
      bool cy = Carry();
      if ((a & 0x0F) > 9 || (Psw() & kAc)) {
        a += 6;
        if (a > 0xFF) cy = true;
        a &= 0xFF;
      }
      if ((a >> 4) > 9 || cy) {
        a += 0x60;
        if (a > 0xFF) cy = true;
        a &= 0xFF;
      }
      Acc() = static_cast<std::uint8_t>(a);
      SetCarry(cy);
      break;
    }
    case 0xD5: {
      std::uint8_t a = Fetch();
      auto rel = static_cast<std::int8_t>(Fetch());
      std::uint8_t v = static_cast<std::uint8_t>(ReadDirect(a) - 1);
      WriteDirect(a, v);
      if (v) Jump(rel);
      break;
    }
    case 0xD8: case 0xD9: case 0xDA: case 0xDB: case 0xDC: case 0xDD: case 0xDE: case 0xDF: {
      auto rel = static_cast<std::int8_t>(Fetch());
      if (--reg()) Jump(rel);
      break;
    }
    case 0xE4: Acc() = 0; break;
    case 0xF4: Acc() = static_cast<std::uint8_t>(~Acc()); break;
    default: break;  // every opcode is listed above
  }
}

}  // namespace qz::sim::ezusb
