#pragma once
// The drawn map as finished pictures: an overview of the whole map, and tiles of 256 pixels at the
// scales the view shows. A thread of their own paints them; the view only puts finished pictures on
// the screen, scaled while the user zooms, so that no zoom or pan step waits for the map to be
// painted, however large it is. The view asks for the sharp tiles of a new scale after a short pause,
// and for those of a pan at once.

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRectF>
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

class QPainter;
class QThread;

namespace pw {

class MapPicture;

class MapTiles : public QObject {
  Q_OBJECT
 public:
  static constexpr int kTileSize = 256;
  // The overview's longer side, in pixels.
  static constexpr int kOverviewSize = 2048;
  // At most this many tiles are kept (a tile takes 256 kB).
  static constexpr int kMaxTiles = 240;

  explicit MapTiles(QObject* parent = nullptr);
  ~MapTiles() override;

  // A new drawing: the old pictures go, the overview is painted first.
  void setPicture(std::shared_ptr<const MapPicture> picture);
  const std::shared_ptr<const MapPicture>& picture() const { return picture_; }

  // Puts what is finished of `area` (in the map's points) on the painter, which maps the map's points
  // to the screen at `scale` device pixels a point (`dpr` device pixels a logical one). Returns
  // whether all of it was there sharp at that scale.
  bool paint(QPainter& painter, const QRectF& area, double scale, qreal dpr);
  // Asks for the sharp tiles of `area` at `scale`; replaces what was asked before and not yet done.
  void request(const QRectF& area, double scale, qreal dpr);

  // Whether every tile of `area` at `scale` is there.
  bool sharp(const QRectF& area, double scale) const;
  // Pictures are still being painted, or on their way to the window.
  bool busy() const;
  int tileCount() const { return static_cast<int>(cache_.size()); }
  bool hasOverview() const { return !overview_.isNull(); }

 signals:
  // A picture arrived: the part of the map (in its points) that looks different now.
  void painted(const QRectF& area);

 private:
  struct Key {
    double scale;
    int x;
    int y;
    bool operator==(const Key& o) const { return scale == o.scale && x == o.x && y == o.y; }
  };
  friend size_t qHash(const Key& key, size_t seed) noexcept {
    return qHashMulti(seed, key.scale, key.x, key.y);
  }
  struct Tile {
    QImage image;
    quint64 used = 0;
  };
  struct Work {
    std::shared_ptr<const MapPicture> picture;
    quint64 generation = 0;
    bool overview = false;
    double scale = 1;
    qreal dpr = 1;
    QPoint tile;
  };

  QRectF tileArea(double scale, QPoint tile) const;
  void paintLevel(QPainter& painter, const QRectF& area, double level, qreal dpr, bool exact);
  void startWorker();
  void work();  // on the worker thread
  static QImage render(const Work& work);
  void deliver(const Work& work, const QImage& image);
  void evict();

  std::shared_ptr<const MapPicture> picture_;
  quint64 generation_ = 0;
  QImage overview_;
  double overviewScale_ = 0;
  QHash<Key, Tile> cache_;
  quint64 useCounter_ = 0;
  double currentScale_ = 0;  // the scale of the last request
  double formerScale_ = 0;   // the one before it: its tiles stand in while the new ones come

  QThread* thread_ = nullptr;
  QObject* context_ = nullptr;  // lives on the worker thread

  // Shared with the worker.
  mutable std::mutex lock_;
  std::shared_ptr<const MapPicture> wantedPicture_;
  quint64 wantedGeneration_ = 0;
  bool overviewWanted_ = false;
  double wantedScale_ = 1;
  qreal wantedDpr_ = 1;
  std::deque<QPoint> wantedTiles_;
  bool running_ = false;
  std::atomic<bool> stopping_{false};
  std::atomic<int> inFlight_{0};
};

}  // namespace pw
