#include "engine/render/DrawList.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace engine {

Rect wholePixels(const Rect& r) {
    double l = std::lround(r.x), t = std::lround(r.y);
    return {l, t, std::max(0.0, static_cast<double>(std::lround(r.right())) - l),
            std::max(0.0, static_cast<double>(std::lround(r.bottom())) - t)};
}

Rect DrawItem::pixelBounds() const {
    Rect b = wholePixels(dst).intersected(wholePixels(clip));
    return b.empty() ? Rect{} : b;
}

bool DrawItem::scaled() const {
    Rect d = wholePixels(dst);
    switch (kind) {
        case Kind::Fill: return false;
        case Kind::Bitmap: return wholePixels(src).w != d.w || wholePixels(src).h != d.h;
        case Kind::Layer: return layerW != d.w || layerH != d.h;
    }
    return true;
}

namespace {
bool sameRect(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

void mix(std::size_t& h, std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); }
void mixDouble(std::size_t& h, double d) { mix(h, std::hash<double>{}(d)); }

Rect unite(const Rect& a, const Rect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    double l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    return {l, t, std::max(a.right(), b.right()) - l, std::max(a.bottom(), b.bottom()) - t};
}

bool inside(const Rect& r, const Rect& outer) {
    return r.x >= outer.x && r.y >= outer.y && r.right() <= outer.right() && r.bottom() <= outer.bottom();
}
}  // namespace

bool DrawItem::sameAs(const DrawItem& o) const {
    return kind == o.kind && sameRect(clip, o.clip) && sameRect(dst, o.dst) && sameRect(src, o.src) && rgb == o.rgb &&
           alpha == o.alpha && smooth == o.smooth && bitmap.get() == o.bitmap.get() && revision == o.revision &&
           layer == o.layer && layerW == o.layerW && layerH == o.layerH;
}

std::size_t DrawItem::hash() const {
    std::size_t h = static_cast<std::size_t>(kind);
    for (const Rect* r : {&clip, &dst, &src})
        for (double d : {r->x, r->y, r->w, r->h}) mixDouble(h, d);
    mix(h, rgb);
    mixDouble(h, alpha);
    mix(h, smooth);
    mix(h, std::hash<const void*>{}(bitmap.get()));
    mix(h, revision);
    mix(h, std::hash<const void*>{}(layer));
    return h;
}

namespace {
double area(const Rect& r) { return r.empty() ? 0 : r.w * r.h; }

// Two changed rectangles are drawn as one when they overlap, or when drawing them apart would
// save little: every part costs its own pass over the draws it touches (and its own update of the
// window), which a small gap does not pay for. Kept apart only when the rectangle around both is
// more than 64 x 64 pixels and more than a quarter larger than the two together (the menu's
// cards sliding leave two parts a few pixels apart: one).
bool worthJoining(const Rect& a, const Rect& b) {
    if (!a.intersected(b).empty()) return true;
    constexpr double kSlack = 64 * 64;
    const double joint = area(unite(a, b)), added = joint - area(a) - area(b);
    return added <= kSlack || added <= joint / 4;
}

// Adds a changed rectangle to a list in which no two are worth joining and at most
// kMaxDamageRects stand, keeping it so: the list stays short, so each change costs a few
// comparisons however many draws changed.
void addRect(std::vector<Rect>& rects, Rect r) {
    for (;;) {
        auto near = std::find_if(rects.begin(), rects.end(), [&](const Rect& o) { return worthJoining(o, r); });
        if (near != rects.end()) {
            r = unite(r, *near);
            rects.erase(near);
            continue;
        }
        if (rects.size() < kMaxDamageRects) {
            rects.push_back(r);
            return;
        }
        // Full: the pair, among the list and the newcomer, whose joining adds the least area is
        // joined, and the joined one is added again (it may reach others now).
        rects.push_back(r);
        std::size_t bi = 0, bj = 1;
        double least = -1;
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                double added = area(unite(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
                if (least < 0 || added < least) least = added, bi = i, bj = j;
            }
        r = unite(rects[bi], rects[bj]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bi));
    }
}
}  // namespace

Damage damageBetween(const DrawList& before, const DrawList& now) {
    // Pair every draw of this frame with an equal one of the last, first come first paired.
    std::unordered_multimap<std::size_t, std::size_t> old;
    old.reserve(before.size());
    for (std::size_t i = 0; i < before.size(); ++i) old.emplace(before[i].hash(), i);
    std::vector<bool> oldKept(before.size(), false);
    Damage d;
    auto changed = [&d](const Rect& r) {
        if (!r.empty()) addRect(d.rects, r);
    };
    std::size_t lastPaired = 0;
    bool first = true;
    for (const DrawItem& item : now) {
        auto [lo, hi] = old.equal_range(item.hash());
        auto match = hi;
        for (auto it = lo; it != hi; ++it)
            if (before[it->second].sameAs(item) && (match == hi || it->second < match->second)) match = it;
        if (match == hi) {
            changed(item.pixelBounds());
            continue;
        }
        const std::size_t i = match->second;
        old.erase(match);
        oldKept[i] = true;
        // Draws that stayed must stay in the same order, or what overlaps comes out otherwise.
        if (!first && i < lastPaired) d.whole = true;
        lastPaired = i;
        first = false;
    }
    for (std::size_t i = 0; i < before.size(); ++i)
        if (!oldKept[i]) changed(before[i].pixelBounds());
    if (d.whole) {
        d.rects.clear();
        return d;
    }
    // A stretched draw is clipped only at its own edges, never in between: clipped elsewhere it
    // would sample its picture at other places and differ from the whole frame by a shade. Each
    // rectangle grows around the stretched draws it touches; grown ones may meet and join, and
    // the joined one may touch more.
    for (bool grew = true; grew;) {
        grew = false;
        for (Rect& r : d.rects)
            for (const DrawList* list : {&before, &now})
                for (const DrawItem& item : *list) {
                    if (!item.scaled()) continue;
                    Rect b = item.pixelBounds();
                    if (b.empty() || b.intersected(r).empty() || inside(b, r)) continue;
                    r = unite(r, b);
                    grew = true;
                }
        if (grew) {
            std::vector<Rect> grown;
            grown.swap(d.rects);
            for (const Rect& r : grown) addRect(d.rects, r);
        }
    }
    for (const Rect& r : d.rects) d.rect = unite(d.rect, r);
    return d;
}

void replay(RenderContext& ctx, const DrawItem& item, const Rect& within) {
    ctx.pushClip(item.clip.intersected(within));
    switch (item.kind) {
        case DrawItem::Kind::Fill: ctx.fillRect(item.dst, item.rgb, item.alpha); break;
        case DrawItem::Kind::Bitmap: ctx.drawBitmap(item.bitmap, item.src, item.dst, item.alpha, item.smooth); break;
        case DrawItem::Kind::Layer:
            if (item.layer) ctx.drawLayer(*item.layer, item.dst, item.alpha);
            break;
    }
    ctx.popClip();
}

Rect RecordingContext::screen() const {
    return {0, 0, static_cast<double>(real_.targetWidth()), static_cast<double>(real_.targetHeight())};
}

Rect RecordingContext::clip() const {
    if (layerDepth_ > 0) return real_.clip();
    return clips_.empty() ? screen() : clips_.back();
}

void RecordingContext::clear(std::uint32_t rgb) {
    if (layerDepth_ > 0) {
        real_.clear(rgb);
        return;
    }
    DrawItem item;
    item.kind = DrawItem::Kind::Fill;
    item.clip = screen();
    item.dst = screen();
    item.rgb = rgb;
    out_.push_back(std::move(item));
}

void RecordingContext::fillRect(const Rect& px, std::uint32_t rgb, double alpha) {
    if (layerDepth_ > 0) {
        real_.fillRect(px, rgb, alpha);
        return;
    }
    if (alpha <= 0 || px.empty() || px.intersected(clip()).empty()) return;
    DrawItem item;
    item.kind = DrawItem::Kind::Fill;
    item.clip = clip();
    item.dst = px;
    item.rgb = rgb;
    item.alpha = alpha;
    out_.push_back(std::move(item));
}

void RecordingContext::drawBitmap(const std::shared_ptr<const BitmapData>& bmp, const Rect& src, const Rect& dst,
                                  double alpha, bool smooth) {
    if (layerDepth_ > 0) {
        real_.drawBitmap(bmp, src, dst, alpha, smooth);
        return;
    }
    if (!bmp || bmp->width() == 0 || bmp->height() == 0 || alpha <= 0 || dst.empty()) return;
    if (dst.intersected(clip()).empty()) return;
    DrawItem item;
    item.kind = DrawItem::Kind::Bitmap;
    item.clip = clip();
    item.dst = dst;
    item.src = src;
    item.alpha = alpha;
    item.smooth = smooth;
    item.bitmap = bmp;
    item.revision = bmp->revision();
    out_.push_back(std::move(item));
}

void RecordingContext::pushClip(const Rect& px) {
    if (layerDepth_ > 0) {
        real_.pushClip(px);
        return;
    }
    clips_.push_back(clip().intersected(px));
}

void RecordingContext::popClip() {
    if (layerDepth_ > 0) {
        real_.popClip();
        return;
    }
    if (!clips_.empty()) clips_.pop_back();
}

void RecordingContext::beginLayer(RenderLayer& layer) {
    ++layerDraws_[&layer];
    ++layerDepth_;
    real_.beginLayer(layer);
}

void RecordingContext::endLayer() {
    if (layerDepth_ == 0) return;
    --layerDepth_;
    real_.endLayer();
}

void RecordingContext::drawLayer(const RenderLayer& layer, const Rect& dst, double alpha) {
    if (layerDepth_ > 0) {
        real_.drawLayer(layer, dst, alpha);
        return;
    }
    if (alpha <= 0 || dst.empty() || dst.intersected(clip()).empty()) return;
    DrawItem item;
    item.kind = DrawItem::Kind::Layer;
    item.clip = clip();
    item.dst = dst;
    item.alpha = alpha;
    item.layer = &layer;
    item.layerW = layer.width();
    item.layerH = layer.height();
    auto it = layerDraws_.find(&layer);
    item.revision = it == layerDraws_.end() ? 0 : it->second;
    out_.push_back(std::move(item));
}

}  // namespace engine
