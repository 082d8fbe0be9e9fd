// Cartridge detection, the device state and its status text.
#include "qz/link/device_status.h"
#include "qz/resources/strings.h"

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

StatusView DescribeDeviceState(int state, std::uint32_t capacity, const CartUsage& usage) {
  if (state == kStateNoWriter) return {resources::Text(resources::kStrStatusNoWriter), StatusImageOf(state)};
  if (capacity == 0) return {resources::Text(resources::kStrStatusNoCart), 0};
  // The figures are megabits and kilobits. The remains are computed signed so that a
  // directory claiming more than the cartridge holds shows a negative remain, not a wrap.
  return {resources::Format(resources::kStrStatusCartFound, capacity / 131072.0,
                            (static_cast<double>(WritableBytes(capacity)) - usage.romBytes) / 131072.0,
                            (static_cast<double>(kSaveRamBytes) - usage.saveBytes) / 128.0),
          StatusImageOf(state)};
}

bool IsCartStateChange(int lastShown, int current) {
  if (current == kStateNoWriter) return lastShown != kStateNoWriter;
  // A writer that comes back with a cartridge in it is a cartridge inserted too: the list was
  // emptied when the writer went, and the games on the cartridge must be read again.
  return (lastShown == kStateCart && current == kStateNoCart) ||
         ((lastShown == kStateNoCart || lastShown == kStateNoWriter) && current == kStateCart);
}

// The second model (kDu2Signature) is known by its flash chips like the first: refusing it
// would leave its boot loader, its save handling and its cheat codes out of reach. The
// signature still picks those; it plays no part in detection or capacity.
int DeviceSession::DetectCart() {
  if (busy_) return kStateBusy;
  cartId_ = ReadCartInfo();
  return CapacityOfCartId(cartId_) != 0 ? kStateCart : kStateNoCart;
}

int DeviceSession::RefreshState() {
  if (!IsOpen()) {
    // Stays "no writer" until the next tick even when the writer is found again now.
    Reconnect();
    return kStateNoWriter;
  }
  const int state = DetectCart();
  if (state == kStateNoCart) cartFound_ = false;
  if (state != kStateCart || cartFound_) return state;
  cartFound_ = true;
  if (cartFoundHandler_) cartFoundHandler_();
  return IsOpen() ? state : kStateNoWriter;  // the handler may have lost the writer
}

void DeviceStatus::Check() {
  const int current = current_;
  if (IsCartStateChange(shown_, current) && stateChangeHandler_) stateChangeHandler_(current);
  shown_ = current;
  Show(current);
}

StatusView DeviceStatus::Show(int state) {
  const StatusView view = DescribeDeviceState(state, session_.CartCapacity(),
                                              usageSource_ ? usageSource_() : CartUsage{});
  if (sink_) sink_->ShowStatus(view.text, view.image);
  return view;
}

void DeviceStatus::OnOperationStart() {
  operationStart_ = system_.TickCount();
  current_ = kStateBusy;
  Show(kStateBusy);
}

}  // namespace qz
