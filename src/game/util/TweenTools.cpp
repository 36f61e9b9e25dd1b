/*
 * Starts scale animations on the global tweener with one shared set of playback options. A null
 * target, or one already tweening, is refused before its scale or position is touched.
 */
#include "game/util/TweenTools.hpp"

#include <cmath>

#include "engine/anim/Tweener.hpp"
#include "game/util/SpriteUtil.hpp"

namespace tavlora {

namespace {
engine::TweenOptions playback(bool yoyo, int repeats) {
    engine::TweenOptions o;
    o.ease = engine::Ease::CubicOut;
    o.yoyo = yoyo;
    o.repeat = repeats;
    return o;
}
}  // namespace

bool TweenTools::scale(const std::shared_ptr<engine::Node>& target, double scale, double dur, bool yoyo, int repeats,
                       double scaleFrom) {
    auto& tw = engine::Tweener::global();
    if (!target || tw.isTweening(target.get())) return false;
    target->setScale(scaleFrom);
    tw.to(target, dur, {.scaleX = scale, .scaleY = scale}, playback(yoyo, repeats));
    return true;
}

bool TweenTools::scaleCentered(const std::shared_ptr<engine::Node>& target, double scale, double dur, bool yoyo,
                               int repeats, double scaleFrom) {
    auto& tw = engine::Tweener::global();
    if (!target || tw.isTweening(target.get())) return false;
    // Taken before the setScale below changes the displayed size: width 240, scaleFrom 1 and scale
    // 0.8 give dx 24, so a node at x 100 moves to 124. Position and scale share one tween, so they
    // follow the same easing and a yoyo brings them back together.
    double dx = SpriteUtil::truncUnits(target->width() * (scaleFrom - scale) / 2);
    double dy = SpriteUtil::truncUnits(target->height() * (scaleFrom - scale) / 2);
    double x = target->x(), y = target->y();
    target->setScale(scaleFrom);
    tw.to(target, dur, {.x = x + dx, .y = y + dy, .scaleX = scale, .scaleY = scale}, playback(yoyo, repeats));
    return true;
}

}  // namespace tavlora
