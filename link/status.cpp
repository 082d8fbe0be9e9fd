// Cartridge detection, the device state and its status text.
#include <cstdio>

#include "qz/link/cart_link.h"

namespace qz {

std::uint32_t CapacityOfCartId(std::uint32_t cartId) {
  switch (cartId) {
    case kCartId16MB: return 0x1000000;
    case kCartId32MB: return 0x2000000;
    case kCartId64MB: return 0x4000000;
    default: return 0;
  }
}

int StatusImageOf(int state) { return state == kStateNoWriter ? 3 : state; }

StatusView DescribeDeviceState(int state, std::uint32_t capacity, std::uint32_t romUsedBytes,
                               std::uint32_t saveUsedBytes) {
  if (state == kStateNoWriter) return {"No QZWriter found", StatusImageOf(state)};
  if (capacity == 0) return {"No QZ cart found", 0};
  // The figures are megabits and kilobits. The remains are computed signed so that a
  // directory claiming more than the cartridge holds shows a negative remain, not a wrap.
  char text[160];
  std::snprintf(text, sizeof text,
                "Found QZ cart (Size : %.2fMB), RomSize remain: %.2fMB, SaverSize remain: %.0fKB",
                capacity / 131072.0, (static_cast<double>(capacity) - romUsedBytes) / 131072.0,
                (static_cast<double>(kSaveRamBytes) - saveUsedBytes) / 128.0);
  return {text, StatusImageOf(state)};
}

bool IsCartStateChange(int lastShown, int current) {
  if (current == kStateNoWriter) return lastShown != kStateNoWriter;
  // A writer that comes back with a cartridge in it is a cartridge inserted too: the list was
  // emptied when the writer went, and the games on the cartridge must be read again.
  return (lastShown == kStateCart && current == kStateNoCart) ||
         ((lastShown == kStateNoCart || lastShown == kStateNoWriter) && current == kStateCart);
}

int CartLink::DetectCart() {
  if (busy_) return kStateBusy;
  cartId_ = ReadCartInfo();
  if (cartSignature_ == kDu2Signature) return kStateNoCart;
  return CapacityOfCartId(cartId_) != 0 ? kStateCart : kStateNoCart;
}

std::uint32_t CartLink::GetCartCapacity(std::uint32_t cartId) const {
  return cartSignature_ == kDu2Signature ? 0 : CapacityOfCartId(cartId);
}

void CartLink::RefreshDeviceState() {
  if (!IsOpen()) {
    // Stays "no writer" until the next tick even when the writer is found again now.
    currentState_ = kStateNoWriter;
    Reconnect();
  } else {
    currentState_ = DetectCart();
  }
}

void CartLink::CheckDeviceState() {
  const int current = currentState_;
  if (IsCartStateChange(shownState_, current) && stateChangeHandler_) stateChangeHandler_(current);
  shownState_ = current;
  ShowDeviceState(current);
}

StatusView CartLink::ShowDeviceState(int state) {
  const StatusView view =
      DescribeDeviceState(state, GetCartCapacity(cartId_), romUsedBytes_, saveUsedBytes_);
  if (statusSink_) statusSink_->ShowStatus(view.text, view.image);
  return view;
}

void CartLink::OnOperationStart() {
  operationStart_ = system_.TickCount();
  currentState_ = kStateBusy;
  ShowDeviceState(kStateBusy);
}

std::uint32_t CartLink::ElapsedMs() { return system_.TickCount() - operationStart_; }

void CartLink::SetStateChangeHandler(std::function<void(int)> handler) {
  stateChangeHandler_ = std::move(handler);
}

}  // namespace qz
