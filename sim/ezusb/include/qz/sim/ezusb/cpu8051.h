// The 8051 core of the EZ-USB controller: the whole instruction set, timed by the core's
// four-clock cycle table (instruction_table.h) with the MOVX stretch of CKCON, timers 0 and 1, the interrupt system with two priority levels, and the core's
// extras (dual data pointer, MPAGE for MOVX @Ri, the USB interrupt on EXIF bit 4).
// Program and external data share one 64 KB space, as in the controller; addresses from
// `io_base` up go to an I/O hook (the USB engine's registers).
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace qz::sim::ezusb {

class XdataHook {
 public:
  virtual std::uint8_t ReadIo(std::uint16_t address) = 0;
  virtual void WriteIo(std::uint16_t address, std::uint8_t value) = 0;

 protected:
  ~XdataHook() = default;
};

// Special function register addresses the emulator and its tests name.
enum Sfr : std::uint8_t {
  kSfrSp = 0x81, kSfrDpl = 0x82, kSfrDph = 0x83, kSfrDpl1 = 0x84, kSfrDph1 = 0x85,
  kSfrDps = 0x86, kSfrTcon = 0x88, kSfrTmod = 0x89, kSfrTl0 = 0x8A, kSfrTl1 = 0x8B,
  kSfrTh0 = 0x8C, kSfrTh1 = 0x8D, kSfrCkcon = 0x8E, kSfrExif = 0x91, kSfrMpage = 0x92, kSfrScon = 0x98,
  kSfrIe = 0xA8, kSfrIp = 0xB8, kSfrPsw = 0xD0, kSfrAcc = 0xE0, kSfrEie = 0xE8,
  kSfrB = 0xF0, kSfrEip = 0xF8,
};

class Cpu8051 {
 public:
  // `hook` may be null: then the whole 64 KB is plain memory.
  explicit Cpu8051(XdataHook* hook = nullptr, std::uint32_t io_base = 0x10000);

  // Power-on state of the registers; memory keeps its content, as in the chip.
  void Reset();

  // Runs until `max_instructions` have executed, the cycle count has reached `until_cycle`
  // or RequestStop() was called from a hook. Returns the number executed.
  std::uint64_t Run(std::uint64_t max_instructions, std::uint64_t until_cycle = UINT64_MAX);
  void RequestStop() { stop_ = true; }

  // The controller raises its USB interrupt request (EXIF bit 4, vector 0x43).
  void RaiseUsbInterrupt();

  std::span<std::uint8_t, 0x10000> Memory() { return memory_; }
  std::uint8_t& Iram(std::uint8_t address) { return iram_[address]; }
  std::uint8_t ReadSfr(std::uint8_t address) const;
  void WriteSfr(std::uint8_t address, std::uint8_t value);
  std::uint16_t pc() const { return pc_; }
  void set_pc(std::uint16_t pc) { pc_ = pc; }
  // Machine cycles (4 clocks each) since power-up.
  std::uint64_t cycles() const { return cycles_; }

 private:
  std::uint8_t& Acc() { return sfr_[kSfrAcc - 0x80]; }
  std::uint8_t& Psw() { return sfr_[kSfrPsw - 0x80]; }
  std::uint8_t& Reg(unsigned n) { return iram_[rbase_ + n]; }
  std::uint8_t Fetch() { return memory_[pc_++]; }
  std::uint16_t Fetch16();
  std::uint8_t ReadDirect(std::uint8_t address) const;
  void WriteDirect(std::uint8_t address, std::uint8_t value);
  bool ReadBit(std::uint8_t bit) const;
  void WriteBit(std::uint8_t bit, bool value);
  std::uint8_t ReadXdata(std::uint16_t address);
  void WriteXdata(std::uint16_t address, std::uint8_t value);
  std::uint16_t Dptr() const;
  void SetDptr(std::uint16_t value);
  bool Carry() const { return (sfr_[kSfrPsw - 0x80] & 0x80) != 0; }
  void SetCarry(bool c);
  void Push(std::uint8_t value);
  std::uint8_t Pop();
  void Jump(std::int8_t rel) { pc_ = static_cast<std::uint16_t>(pc_ + rel); }
  void Add(std::uint8_t value, bool carry_in);
  void Subb(std::uint8_t value);
  void Compare(std::uint8_t a, std::uint8_t b);
  void Execute(std::uint8_t op);
  void TickTimers(unsigned cycles);
  void CheckInterrupts();
  void UpdateTimerState();

  XdataHook* hook_;
  std::uint32_t io_base_;
  std::array<std::uint8_t, 0x10000> memory_{};
  std::array<std::uint8_t, 256> iram_{};
  std::array<std::uint8_t, 128> sfr_{};
  std::uint16_t pc_ = 0;
  std::uint8_t rbase_ = 0;
  std::uint8_t in_service_ = 0;  // bit 0: a low-priority handler runs, bit 1: high
  bool irq_recheck_ = false;
  bool after_reti_ = false;
  bool timers_running_ = false;
  bool stop_ = false;
  unsigned cycle_cost_ = 0;
  unsigned prescale_[2] = {};  // clocks not yet counted by timers 0 and 1
  std::uint64_t cycles_ = 0;
};

}  // namespace qz::sim::ezusb
