#pragma once
// The Wayland clipboard as the watcher sees it, through the compositor's data-control protocol on a
// connection of its own (not Qt's): told of every new selection, focus or not. Not for compositors that
// lack the protocol: Connect() finds none there.

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <memory>
#include <vector>

struct wl_display;
struct wl_registry;
struct wl_seat;
struct zwlr_data_control_manager_v1;
struct zwlr_data_control_device_v1;
struct zwlr_data_control_source_v1;
struct zwlr_data_control_offer_v1;

namespace qm::qt {

class DataControlClipboard : public QObject {
  Q_OBJECT

 public:
  // Null when there is no Wayland display or its compositor offers no data control.
  static std::unique_ptr<DataControlClipboard> Connect();
  ~DataControlClipboard() override;

  // The selection's text as UTF-8, as its owner gave it; empty when it offers no text.
  QByteArray Text();
  // Makes the text the selection, served by this program until another one replaces it. False when it
  // did not hold: another program's selection came since the last Text() (it is left as it is), or
  // replaced this one before the compositor had answered.
  bool SetText(const QByteArray& utf8);
  // True while the selection is the one this program set.
  bool Serving() const { return source_ != nullptr; }

 signals:
  // A new selection, this program's own included; sent once the event that told of it is handled.
  void changed();
  // This program's selection was replaced.
  void taken();

 private:
  struct Offer {
    zwlr_data_control_offer_v1* offer = nullptr;
    std::vector<QByteArray> types;
  };

  DataControlClipboard() = default;
  void Dispatch();
  void Flush();

  static void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
                       uint32_t version);
  static void OnGlobalRemove(void* data, wl_registry* registry, uint32_t name);
  static void OnDataOffer(void* data, zwlr_data_control_device_v1* device, zwlr_data_control_offer_v1* offer);
  static void OnSelection(void* data, zwlr_data_control_device_v1* device, zwlr_data_control_offer_v1* offer);
  static void OnFinished(void* data, zwlr_data_control_device_v1* device);
  static void OnPrimarySelection(void* data, zwlr_data_control_device_v1* device,
                                 zwlr_data_control_offer_v1* offer);
  static void OnOfferType(void* data, zwlr_data_control_offer_v1* offer, const char* type);
  static void OnSend(void* data, zwlr_data_control_source_v1* source, const char* type, int32_t fd);
  static void OnCancelled(void* data, zwlr_data_control_source_v1* source);

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_seat* seat_ = nullptr;
  zwlr_data_control_manager_v1* manager_ = nullptr;
  zwlr_data_control_device_v1* device_ = nullptr;
  // Offers are announced before the selection event that names one of them.
  std::vector<std::unique_ptr<Offer>> announced_;
  std::unique_ptr<Offer> selection_;
  zwlr_data_control_source_v1* source_ = nullptr;
  QByteArray served_;
  // Selections announced so far, and their count when the text was last read.
  unsigned selections_ = 0, selectionsRead_ = 0;
  bool watching_ = false;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace qm::qt
