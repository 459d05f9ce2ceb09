/*
 * Paints a MapPicture into square tiles of kTileSize pixels on a worker thread and keeps them in a
 * cache keyed by scale and tile position for the owner's thread. setPicture and request record
 * under lock_ what is wanted: one whole-map overview per picture, then the missing tiles of the
 * visible area, nearest its middle first. work takes one piece at a time on the worker and posts
 * each image to deliver. generation_ marks each picture, so images of a replaced one are dropped.
 * paint draws the cached tiles of the asked scale, and where some are missing puts the overview
 * and tiles of the last two scales beneath them.
 */
#include "window/map_tiles.h"

#include <QPainter>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <vector>

#include "window/map_picture.h"

namespace pw {
namespace {

// Tiles of another scale stand in for the missing ones only this far from the view's scale: beyond
// it they would be too many to look up, and the overview does as well.
constexpr double kStandInRange = 4;

// Strokes and antialiasing reach a little past the boxes of what is painted.
constexpr double kBleed = 3;

}  // namespace

MapTiles::MapTiles(QObject* parent) : QObject(parent) {
  // The thread is a child of this object; context_ has no parent so that it can be moved to the
  // thread.
  thread_ = new QThread(this);
  context_ = new QObject;
  context_->moveToThread(thread_);
  thread_->start(QThread::LowPriority);
}

MapTiles::~MapTiles() {
  // Makes work leave at its next look at the lock; wait then lets the tile being painted finish
  // first.
  stopping_ = true;
  thread_->quit();
  thread_->wait();
  delete context_;
}

void MapTiles::setPicture(std::shared_ptr<const MapPicture> picture) {
  picture_ = std::move(picture);
  // A new generation, so that images still on their way for the old picture are dropped in
  // deliver.
  ++generation_;
  cache_.clear();
  overview_ = QImage();
  overviewScale_ = 0;
  currentScale_ = formerScale_ = 0;
  {
    const std::lock_guard<std::mutex> guard(lock_);
    wantedPicture_ = picture_;
    wantedGeneration_ = generation_;
    wantedTiles_.clear();
    // Each picture's overview is wanted first; a null picture leaves nothing to do.
    overviewWanted_ = picture_ != nullptr;
  }
  if (picture_) startWorker();
}

QRectF MapTiles::tileArea(double scale, QPoint tile) const {
  // A tile covers kTileSize divided by the scale in map points: at scale 2, half as many points as
  // it has pixels.
  const double side = kTileSize / scale;
  return QRectF(tile.x() * side, tile.y() * side, side, side);
}

bool MapTiles::busy() const {
  const std::lock_guard<std::mutex> guard(lock_);
  return running_ || inFlight_ > 0;
}

void MapTiles::request(const QRectF& area, double scale, qreal dpr) {
  if (!picture_ || scale <= 0) return;
  // The previous scale is kept so its tiles can stand in while the new one is painted.
  if (scale != currentScale_) {
    formerScale_ = currentScale_;
    currentScale_ = scale;
  }
  const QRectF wanted = area.intersected(picture_->bounds());
  std::vector<QPoint> missing;
  if (!wanted.isEmpty()) {
    // A map point x lies in tile column floor(x * scale / kTileSize); the same holds for rows.
    const int left = static_cast<int>(std::floor(wanted.left() * scale / kTileSize));
    const int right = static_cast<int>(std::floor(wanted.right() * scale / kTileSize));
    const int top = static_cast<int>(std::floor(wanted.top() * scale / kTileSize));
    const int bottom = static_cast<int>(std::floor(wanted.bottom() * scale / kTileSize));
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        // The key compares the scale exactly, so tiles are reused only at the very same scale.
        if (!cache_.contains({scale, x, y})) missing.emplace_back(x, y);
      }
    }
    // The middle first: where the eye is.
    const QPointF middle = wanted.center() * scale / kTileSize;
    std::sort(missing.begin(), missing.end(), [&](QPoint a, QPoint b) {
      return QLineF(middle, QPointF(a) + QPointF(0.5, 0.5)).length() <
             QLineF(middle, QPointF(b) + QPointF(0.5, 0.5)).length();
    });
  }
  {
    const std::lock_guard<std::mutex> guard(lock_);
    wantedScale_ = scale;
    wantedDpr_ = dpr;
    // The wanted list is replaced, not added to: tiles of an earlier request not yet painted are
    // given up, as when the user scrolls on.
    wantedTiles_.assign(missing.begin(), missing.end());
  }
  if (!missing.empty()) startWorker();
}

void MapTiles::startWorker() {
  {
    const std::lock_guard<std::mutex> guard(lock_);
    // Only one work loop is posted at a time; a running loop picks up new wishes itself.
    if (running_) return;
    running_ = true;
  }
  QMetaObject::invokeMethod(
      context_, [this] { work(); }, Qt::QueuedConnection);
}

void MapTiles::work() {
  for (;;) {
    Work next;
    {
      const std::lock_guard<std::mutex> guard(lock_);
      // running_ is cleared under the same lock as the check, so a startWorker after it posts a
      // new loop.
      if (stopping_ || (!overviewWanted_ && wantedTiles_.empty())) {
        running_ = false;
        return;
      }
      next.picture = wantedPicture_;
      next.generation = wantedGeneration_;
      // The overview goes before any tile.
      if (overviewWanted_) {
        next.overview = true;
        overviewWanted_ = false;
      } else {
        next.scale = wantedScale_;
        next.dpr = wantedDpr_;
        next.tile = wantedTiles_.front();
        wantedTiles_.pop_front();
      }
      // Counts images posted but not yet delivered, so busy stays true until each one is in the
      // cache.
      ++inFlight_;
    }
    // Painted outside the lock, so request can change the wanted tiles meanwhile.
    const QImage image = render(next);
    QMetaObject::invokeMethod(
        this, [this, next, image] { deliver(next, image); }, Qt::QueuedConnection);
  }
}

QImage MapTiles::render(const Work& work) {
  const QRectF bounds = work.picture->bounds();
  QImage image;
  double scale = work.scale;
  QPointF origin;
  if (work.overview) {
    // Fits the longer side into kOverviewSize pixels, never enlarging beyond scale 1.
    scale = std::min(1.0, kOverviewSize / std::max(1.0, std::max(bounds.width(), bounds.height())));
    image = QImage(std::max(1, static_cast<int>(std::ceil(bounds.width() * scale))),
                   std::max(1, static_cast<int>(std::ceil(bounds.height() * scale))), QImage::Format_RGB32);
  } else {
    image = QImage(kTileSize, kTileSize, QImage::Format_RGB32);
    origin = QPointF(work.tile) * (kTileSize / scale);
  }
  // RGB32 has no alpha, so the white fill is the background.
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.scale(scale, scale);
  painter.translate(-origin);
  const QRectF area(origin, QSizeF(image.width() / scale, image.height() / scale));
  // Widened so that strokes of items just outside the tile, reaching into it, are painted too.
  work.picture->paint(painter, area.adjusted(-kBleed, -kBleed, kBleed, kBleed), scale);
  painter.end();
  // Tiles carry the screen's pixel ratio for exact drawing; the overview is always drawn into a
  // target rectangle.
  if (!work.overview) image.setDevicePixelRatio(work.dpr);
  return image;
}

void MapTiles::deliver(const Work& work, const QImage& image) {
  --inFlight_;
  if (work.generation != generation_) return;
  if (work.overview) {
    overview_ = image;
    // Pixels per map point, taken from the image's real width after rounding up.
    overviewScale_ = image.width() / picture_->bounds().width();
    emit painted(picture_->bounds());
    return;
  }
  // Each insertion takes a new stamp from useCounter_; the lowest stamp is the least recently
  // used.
  cache_.insert({work.scale, work.tile.x(), work.tile.y()}, {image, ++useCounter_});
  evict();
  emit painted(tileArea(work.scale, work.tile));
}

void MapTiles::evict() {
  // Searches the whole cache for the lowest stamp each time round and removes tiles until at most
  // kMaxTiles remain.
  while (cache_.size() > kMaxTiles) {
    auto oldest = cache_.begin();
    for (auto it = cache_.begin(); it != cache_.end(); ++it) {
      if (it->used < oldest->used) oldest = it;
    }
    cache_.erase(oldest);
  }
}

void MapTiles::paintLevel(QPainter& painter, const QRectF& area, double level, qreal dpr, bool exact) {
  const int left = static_cast<int>(std::floor(area.left() * level / kTileSize));
  const int right = static_cast<int>(std::floor(area.right() * level / kTileSize));
  const int top = static_cast<int>(std::floor(area.top() * level / kTileSize));
  const int bottom = static_cast<int>(std::floor(area.bottom() * level / kTileSize));
  const QTransform toScreen = painter.worldTransform();
  // The screen's place of the map's corner, on whole pixels, so that tiles of the view's own scale
  // meet without seams and stand unscaled.
  const QPointF corner = toScreen.map(QPointF(0, 0));
  // Rounded on device pixels: with ratio 2 a corner at x 10.3 is 20.6 device pixels, rounded to
  // 21, so 10.5.
  const QPointF origin(std::round(corner.x() * dpr) / dpr, std::round(corner.y() * dpr) / dpr);
  painter.save();
  // Without the world transform, exact tiles are placed in the painter's own units.
  painter.resetTransform();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      auto found = cache_.find({level, x, y});
      if (found == cache_.end()) continue;
      // A tile painted gets a fresh stamp, so visible tiles are the last to be evicted.
      found->used = ++useCounter_;
      if (exact) {
        // A tile of kTileSize device pixels covers kTileSize / dpr units, so neighbours meet
        // without gaps.
        painter.drawImage(origin + QPointF(x, y) * (kTileSize / dpr), found->image);
      } else {
        // A tile of another scale is stretched over the screen rectangle of its map area.
        painter.drawImage(toScreen.mapRect(tileArea(level, {x, y})), found->image);
      }
    }
  }
  painter.restore();
}

// True when every tile of this scale over the area is in the cache, or when there is nothing to
// paint.
bool MapTiles::sharp(const QRectF& area, double scale) const {
  if (!picture_) return true;
  const QRectF wanted = area.intersected(picture_->bounds());
  if (wanted.isEmpty()) return true;
  const int left = static_cast<int>(std::floor(wanted.left() * scale / kTileSize));
  const int right = static_cast<int>(std::floor(wanted.right() * scale / kTileSize));
  const int top = static_cast<int>(std::floor(wanted.top() * scale / kTileSize));
  const int bottom = static_cast<int>(std::floor(wanted.bottom() * scale / kTileSize));
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (!cache_.contains({scale, x, y})) return false;
    }
  }
  return true;
}

bool MapTiles::paint(QPainter& painter, const QRectF& area, double scale, qreal dpr) {
  if (!picture_) return true;
  const QRectF wanted = area.intersected(picture_->bounds());
  if (wanted.isEmpty()) return true;
  // All sharp tiles there? Then they alone are painted.
  const bool allSharp = sharp(wanted, scale);
  if (!allSharp) {
    if (!overview_.isNull()) {
      // The same area in the overview's pixels.
      const QRectF source(wanted.topLeft() * overviewScale_, wanted.size() * overviewScale_);
      painter.save();
      // Smoothing only when the overview is shrunk, that is when the view's scale is below the
      // overview's.
      painter.setRenderHint(QPainter::SmoothPixmapTransform, scale < overviewScale_);
      painter.drawImage(wanted, overview_, source);
      painter.restore();
    }
    // The former level is drawn before the current one, so the latter lies on top. A level equal
    // to the scale is skipped, as it is drawn exactly below; so are levels a factor 4 or more
    // away. At scale 1, level 0.3 is used (3.3), level 0.2 is not (5).
    for (double level : {formerScale_, currentScale_}) {
      if (level > 0 && level != scale && level / scale < kStandInRange && scale / level < kStandInRange)
        paintLevel(painter, wanted, level, dpr, false);
    }
  }
  paintLevel(painter, wanted, scale, dpr, true);
  // Tells the caller whether everything drawn was sharp.
  return allSharp;
}

}  // namespace pw
