#include "platform/qt/data_control_clipboard.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <QMetaObject>
#include <array>
#include <csignal>
#include <cstring>

#include "wlr-data-control-unstable-v1-client-protocol.h"

namespace qm::qt {
namespace {

// The text types asked for, the best first; the selection set here offers all of them.
constexpr std::array<const char*, 3> kTextTypes = {"text/plain;charset=utf-8", "text/plain", "UTF8_STRING"};

// A selection's owner that stops writing is given up on after this long without a byte.
constexpr int kReadTimeoutMs = 2000;

// A pipe may take only part of the bytes, so each round goes on from the count already written: if
// 65536 of 100000 are taken, the next write offers 34464.
void WriteAll(int fd, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // the reader went away
    done += written;
  }
}

// Gives the whole text or nothing: a timeout or an error discards what has been read, so the
// caller does not get a truncated text. The timeout starts anew with each poll, so it limits the
// silence and not the total time.
QByteArray ReadAll(int fd) {
  QByteArray bytes;
  char buffer[65536];
  for (;;) {
    pollfd ready = {fd, POLLIN, 0};
    const int polled = ::poll(&ready, 1, kReadTimeoutMs);
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return {};
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {};
    // End of file, which comes once every write end of the pipe is closed, is the only successful
    // way out.
    if (got == 0) return bytes;
    bytes.append(buffer, got);
  }
}

}  // namespace

std::unique_ptr<DataControlClipboard> DataControlClipboard::Connect() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return nullptr;
  // Owned from the start, so that each early return below runs the destructor, which copes with
  // members still null.
  std::unique_ptr<DataControlClipboard> clipboard(new DataControlClipboard);
  clipboard->display_ = display;
  // libwayland keeps the pointer to a listener table instead of copying it, so the tables are
  // static.
  static const wl_registry_listener registryListener = {&OnGlobal, &OnGlobalRemove};
  clipboard->registry_ = wl_display_get_registry(display);
  wl_registry_add_listener(clipboard->registry_, &registryListener, clipboard.get());
  // The roundtrip returns after the compositor has sent its globals, so a member still null here
  // means that it offers no such global.
  if (wl_display_roundtrip(display) < 0 || clipboard->manager_ == nullptr || clipboard->seat_ == nullptr)
    return nullptr;

  static const zwlr_data_control_device_v1_listener deviceListener = {&OnDataOffer, &OnSelection, &OnFinished,
                                                                      &OnPrimarySelection};
  clipboard->device_ = zwlr_data_control_manager_v1_get_data_device(clipboard->manager_, clipboard->seat_);
  zwlr_data_control_device_v1_add_listener(clipboard->device_, &deviceListener, clipboard.get());
  // The first selection event comes at once: it is the clipboard as the watcher finds it.
  if (wl_display_roundtrip(display) < 0) return nullptr;
  // Set only now, so that the selection received in the roundtrip above does not emit changed.
  clipboard->watching_ = true;

  // A reader that closes its end early must not end the program in the middle of a write.
  std::signal(SIGPIPE, SIG_IGN);
  DataControlClipboard* self = clipboard.get();
  clipboard->notifier_ = std::make_unique<QSocketNotifier>(wl_display_get_fd(display), QSocketNotifier::Read);
  connect(clipboard->notifier_.get(), &QSocketNotifier::activated, self, [self] { self->Dispatch(); });
  return clipboard;
}

DataControlClipboard::~DataControlClipboard() {
  // The notifier goes first so that no event is dispatched during the teardown, and the connection
  // goes last because destroying the others still uses it.
  notifier_.reset();
  if (source_ != nullptr) zwlr_data_control_source_v1_destroy(source_);
  for (const auto& offer : announced_) zwlr_data_control_offer_v1_destroy(offer->offer);
  if (selection_ != nullptr) zwlr_data_control_offer_v1_destroy(selection_->offer);
  if (device_ != nullptr) zwlr_data_control_device_v1_destroy(device_);
  if (manager_ != nullptr) zwlr_data_control_manager_v1_destroy(manager_);
  if (seat_ != nullptr) wl_seat_destroy(seat_);
  if (registry_ != nullptr) wl_registry_destroy(registry_);
  if (display_ != nullptr) wl_display_disconnect(display_);
}

QByteArray DataControlClipboard::Text() {
  selectionsRead_ = selections_;
  if (source_ != nullptr) return served_;
  if (selection_ == nullptr) return {};
  for (const char* type : kTextTypes) {
    bool offered = false;
    for (const QByteArray& each : selection_->types) offered = offered || each == type;
    if (!offered) continue;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return {};
    zwlr_data_control_offer_v1_receive(selection_->offer, type, ends[1]);
    ::close(ends[1]);
    Flush();
    const QByteArray text = ReadAll(ends[0]);
    ::close(ends[0]);
    return text;
  }
  return {};
}

bool DataControlClipboard::SetText(const QByteArray& utf8) {
  // What the compositor has told meanwhile is heard first: a selection newer than the text last read is
  // the user's, and stays.
  if (wl_display_roundtrip(display_) < 0 || selections_ != selectionsRead_) return false;
  // The source it replaces goes only after the new one is the selection, so that there is no moment
  // without one.
  zwlr_data_control_source_v1* replaced = source_;
  static const zwlr_data_control_source_v1_listener sourceListener = {&OnSend, &OnCancelled};
  source_ = zwlr_data_control_manager_v1_create_data_source(manager_);
  zwlr_data_control_source_v1_add_listener(source_, &sourceListener, this);
  for (const char* type : kTextTypes) zwlr_data_control_source_v1_offer(source_, type);
  served_ = utf8;
  zwlr_data_control_device_v1_set_selection(device_, source_);
  if (replaced != nullptr) zwlr_data_control_source_v1_destroy(replaced);
  zwlr_data_control_source_v1* const written = source_;
  // The compositor answers in order: once it has, the source is the selection unless another replaced it.
  return wl_display_roundtrip(display_) >= 0 && source_ == written;
}

void DataControlClipboard::Dispatch() {
  if (wl_display_dispatch(display_) < 0) {
    // The compositor is gone: there is no clipboard left to watch.
    notifier_->setEnabled(false);
    return;
  }
  // The callbacks may have queued requests, such as destroying an old offer.
  Flush();
}

void DataControlClipboard::Flush() {
  wl_display_flush(display_);
}

void DataControlClipboard::OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
                                    uint32_t version) {
  auto* self = static_cast<DataControlClipboard*>(data);
  // The first manager and the first seat are kept, and later ones are ignored.
  if (std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0 && self->manager_ == nullptr) {
    // Version 1 suffices: the watcher reads the clipboard, not the primary selection.
    self->manager_ = static_cast<zwlr_data_control_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, 1));
  } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && self->seat_ == nullptr) {
    self->seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  }
  (void)version;
}

void DataControlClipboard::OnGlobalRemove(void*, wl_registry*, uint32_t) {}

void DataControlClipboard::OnDataOffer(void* data, zwlr_data_control_device_v1*,
                                       zwlr_data_control_offer_v1* offer) {
  auto* self = static_cast<DataControlClipboard*>(data);
  static const zwlr_data_control_offer_v1_listener offerListener = {&OnOfferType};
  auto announced = std::make_unique<Offer>();
  announced->offer = offer;
  // The listener holds the address of the Offer itself. It stays valid when the vector grows or
  // the offer moves to selection_, because only the owning pointer moves.
  zwlr_data_control_offer_v1_add_listener(offer, &offerListener, announced.get());
  self->announced_.push_back(std::move(announced));
}

void DataControlClipboard::OnSelection(void* data, zwlr_data_control_device_v1*,
                                       zwlr_data_control_offer_v1* offer) {
  auto* self = static_cast<DataControlClipboard*>(data);
  ++self->selections_;
  if (self->selection_ != nullptr) zwlr_data_control_offer_v1_destroy(self->selection_->offer);
  self->selection_.reset();
  for (auto it = self->announced_.begin(); it != self->announced_.end(); ++it) {
    if ((*it)->offer != offer) continue;
    self->selection_ = std::move(*it);
    self->announced_.erase(it);
    break;
  }
  // What the clipboard held before watching began is not acted on; later selections are handled after
  // the event, since the watcher may open a modal preview that runs the event loop.
  if (self->watching_) QMetaObject::invokeMethod(self, &DataControlClipboard::changed, Qt::QueuedConnection);
}

void DataControlClipboard::OnFinished(void* data, zwlr_data_control_device_v1*) {
  static_cast<DataControlClipboard*>(data)->notifier_->setEnabled(false);
}

void DataControlClipboard::OnPrimarySelection(void*, zwlr_data_control_device_v1*,
                                              zwlr_data_control_offer_v1*) {}

// Here data is the Offer, not the clipboard as in the other callbacks.
void DataControlClipboard::OnOfferType(void* data, zwlr_data_control_offer_v1*, const char* type) {
  static_cast<Offer*>(data)->types.emplace_back(type);
}

void DataControlClipboard::OnSend(void* data, zwlr_data_control_source_v1*, const char*, int32_t fd) {
  // The requested type is ignored, since the same UTF-8 bytes serve all the types offered. Closing
  // the descriptor afterwards tells the reader that the text is complete.
  WriteAll(fd, static_cast<DataControlClipboard*>(data)->served_);
  ::close(fd);
}

void DataControlClipboard::OnCancelled(void* data, zwlr_data_control_source_v1* source) {
  auto* self = static_cast<DataControlClipboard*>(data);
  zwlr_data_control_source_v1_destroy(source);
  if (source != self->source_) return;
  // Cleared before the signal, so that a directly connected slot finds Serving() false and Text()
  // reading the new owner's selection.
  self->source_ = nullptr;
  emit self->taken();
}

}  // namespace qm::qt
