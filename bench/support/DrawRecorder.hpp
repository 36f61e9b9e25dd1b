#pragma once
// Writes down what the renderer asks of the platform's render context, frame by frame, so that
// the same frames can be drawn again with plain SDL2 calls (FrameReplay.hpp): every fill, picture
// and layer drawn with the clip in force (the frame's changed rectangle included, as the renderer
// clips its draws to it), the passes that draw into layers, and the end of each frame. It sits
// between the renderer and the context (RuntimeConfig::wrapRenderContext) and passes every call on.
//
// The pixels each draw shows are kept for the replay as they were at that draw. A picture that
// lives in its texture alone after the upload (BitmapData::releasable) is copied just before its
// first upload; the CPU time of those copies is counted apart (takeOverheadMs) so that a benchmark
// can leave it out of the game's frame. Every other picture is copied when the benchmark closes
// the frame (cut), outside the timed part.
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.hpp"
#include "engine/render/RenderContext.hpp"

namespace benchgame {

// One call the renderer made on the context. Fill, Bitmap and Layer carry the draw (DrawItem: its
// clip is the one in force, target pixels); BeginLayer and Layer name the layer by the number the
// recorder gave it when it was made.
struct DrawOp {
    enum class Kind : std::uint8_t { Clear, Fill, Bitmap, Layer, BeginLayer, EndLayer, EndFrame };
    Kind kind = Kind::EndFrame;
    engine::DrawItem item;
    int layer = -1;
};

// A picture's pixels at one revision (shared between revisions that hold the same pixels).
struct PixelCopy {
    int w = 0, h = 0;
    bool opaque = false;
    std::shared_ptr<const std::vector<std::uint32_t>> px;
};

// One timed frame of the benchmark (what was drawn between two cuts; usually one rendered frame),
// after what was drawn since the last timed frame in frames the benchmark did not time.
struct RecordedFrame {
    std::vector<DrawOp> before;
    std::vector<DrawOp> ops;
};

class DrawRecorder final : public engine::RenderContext {
public:
    explicit DrawRecorder(engine::RenderContext& real) : real_(real) {}

    // From now on the frames are kept. The layers' contents as they are now (their last passes)
    // become the prelude the replay draws before its first frame.
    void start() {
        recording_ = true;
        prelude_.clear();
        for (auto& [seq, pass] : lastPasses_) prelude_.insert(prelude_.end(), pass.begin(), pass.end());
        copyPixels(prelude_);
        for (auto it = early_.begin(); it != early_.end();) {  // copies of pictures that are gone
            if (!it->second.expired()) {
                ++it;
                continue;
            }
            copies_.erase(it->first);
            it = early_.erase(it);
        }
        current_.clear();
        pending_.clear();
        overheadMs_ = 0;
    }
    // Closes the benchmark's frame: a timed one when `keep`; otherwise its draws are played
    // untimed before the next timed frame.
    void cut(bool keep = true) {
        if (!recording_) return;
        copyPixels(current_);
        if (keep) {
            frames_.push_back({std::move(pending_), std::move(current_)});
            pending_.clear();
        } else {
            pending_.insert(pending_.end(), current_.begin(), current_.end());
        }
        current_.clear();
    }
    void stop() { recording_ = false; }

    const std::vector<DrawOp>& prelude() const { return prelude_; }
    const std::vector<RecordedFrame>& frames() const { return frames_; }
    // The pixels of a picture at a revision (null: not copied, e.g. gone before they were seen).
    const PixelCopy* pixels(std::uint64_t revision) const {
        auto it = copies_.find(revision);
        return it == copies_.end() ? nullptr : &it->second;
    }
    int layerWidth(int id) const { return layerSizes_.at(id).first; }
    int layerHeight(int id) const { return layerSizes_.at(id).second; }
    int layerCount() const { return static_cast<int>(layerSizes_.size()); }
    // CPU time spent copying pixels inside the frames since the last call.
    double takeOverheadMs() {
        double ms = overheadMs_;
        overheadMs_ = 0;
        return ms;
    }

    int targetWidth() const override { return real_.targetWidth(); }
    int targetHeight() const override { return real_.targetHeight(); }
    engine::Rect clip() const override { return real_.clip(); }
    void clear(std::uint32_t rgb) override {
        DrawOp op;
        op.kind = DrawOp::Kind::Clear;
        op.item.rgb = rgb;
        note(std::move(op));
        real_.clear(rgb);
    }
    void fillRect(const engine::Rect& px, std::uint32_t rgb, double alpha) override {
        DrawOp op;
        op.kind = DrawOp::Kind::Fill;
        op.item.kind = engine::DrawItem::Kind::Fill;
        op.item.clip = real_.clip();
        op.item.dst = px;
        op.item.rgb = rgb;
        op.item.alpha = alpha;
        note(std::move(op));
        real_.fillRect(px, rgb, alpha);
    }
    void drawBitmap(const std::shared_ptr<const engine::BitmapData>& bmp, const engine::Rect& src,
                    const engine::Rect& dst, double alpha, bool smooth) override {
        if (bmp && bmp->releasable() && !bmp->released() && !copies_.count(bmp->revision())) {
            const double t0 = cpuMs();
            copies_[bmp->revision()] = copyOf(*bmp);
            early_[bmp->revision()] = bmp;
            overheadMs_ += cpuMs() - t0;
        }
        DrawOp op;
        op.kind = DrawOp::Kind::Bitmap;
        op.item.kind = engine::DrawItem::Kind::Bitmap;
        op.item.clip = real_.clip();
        op.item.src = src;
        op.item.dst = dst;
        op.item.alpha = alpha;
        op.item.smooth = smooth;
        op.item.bitmap = bmp;
        op.item.revision = bmp ? bmp->revision() : 0;
        note(std::move(op));
        real_.drawBitmap(bmp, src, dst, alpha, smooth);
    }
    void pushClip(const engine::Rect& px) override { real_.pushClip(px); }
    void popClip() override { real_.popClip(); }
    std::unique_ptr<engine::RenderLayer> createLayer(int w, int h) override {
        auto layer = real_.createLayer(w, h);
        if (layer) {
            const int id = static_cast<int>(layerSizes_.size());
            layerSizes_.push_back({w, h});
            layerIds_[layer.get()] = id;  // a new layer at a recycled address gets a new number
        }
        return layer;
    }
    void beginLayer(engine::RenderLayer& layer) override {
        DrawOp op;
        op.kind = DrawOp::Kind::BeginLayer;
        op.layer = idOf(layer);
        note(op);
        open_.push_back({op.layer, {op}});
        real_.beginLayer(layer);
    }
    void endLayer() override {
        DrawOp op;
        op.kind = DrawOp::Kind::EndLayer;
        note(op);
        if (!open_.empty()) {
            auto old = std::find_if(lastPasses_.begin(), lastPasses_.end(),
                                    [&](const auto& p) { return p.second.front().layer == open_.back().id; });
            if (old != lastPasses_.end()) lastPasses_.erase(old);
            lastPasses_.emplace(++passes_, std::move(open_.back().ops));
            open_.pop_back();
        }
        real_.endLayer();
    }
    void drawLayer(const engine::RenderLayer& layer, const engine::Rect& dst, double alpha) override {
        DrawOp op;
        op.kind = DrawOp::Kind::Layer;
        op.item.kind = engine::DrawItem::Kind::Layer;
        op.item.clip = real_.clip();
        op.item.dst = dst;
        op.item.alpha = alpha;
        op.layer = idOf(layer);
        note(std::move(op));
        real_.drawLayer(layer, dst, alpha);
    }
    void keepTexture(const engine::BitmapData& bmp) override { real_.keepTexture(bmp); }
    void endFrame() override {
        DrawOp op;
        op.kind = DrawOp::Kind::EndFrame;
        note(op);
        real_.endFrame();
    }

private:
    struct OpenPass {
        int id;
        std::vector<DrawOp> ops;
    };
    engine::RenderContext& real_;
    bool recording_ = false;
    std::vector<DrawOp> current_, pending_, prelude_;
    std::vector<RecordedFrame> frames_;
    std::vector<OpenPass> open_;
    std::map<std::uint64_t, std::vector<DrawOp>> lastPasses_;  // by when they were drawn
    std::uint64_t passes_ = 0;
    std::vector<std::pair<int, int>> layerSizes_;
    std::unordered_map<const engine::RenderLayer*, int> layerIds_;
    std::unordered_map<std::uint64_t, PixelCopy> copies_;                  // by revision
    std::unordered_map<std::uint64_t, std::weak_ptr<const engine::BitmapData>> early_;
    std::unordered_map<std::size_t, std::shared_ptr<const std::vector<std::uint32_t>>> byContent_;
    double overheadMs_ = 0;

    static double cpuMs() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
    }
    int idOf(const engine::RenderLayer& layer) {
        auto it = layerIds_.find(&layer);
        if (it != layerIds_.end()) return it->second;
        const int id = static_cast<int>(layerSizes_.size());  // made before the recorder saw it
        layerSizes_.push_back({layer.width(), layer.height()});
        layerIds_[&layer] = id;
        return id;
    }
    void note(const DrawOp& op) {
        for (auto& p : open_) p.ops.push_back(op);
        if (recording_) current_.push_back(op);
    }
    PixelCopy copyOf(const engine::BitmapData& bmp) {
        PixelCopy c;
        c.w = bmp.width();
        c.h = bmp.height();
        c.opaque = bmp.opaque();
        const std::uint32_t* px = bmp.pixels();
        if (!px) return c;
        const std::size_t n = static_cast<std::size_t>(c.w) * c.h;
        // Pictures that come back with the same pixels (a chart growing again) share one copy.
        const std::size_t key =
            std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(px), n * 4)) ^ n;
        auto& shared = byContent_[key];
        if (!shared || shared->size() != n || !std::equal(shared->begin(), shared->end(), px))
            shared = std::make_shared<const std::vector<std::uint32_t>>(px, px + n);
        c.px = shared;
        return c;
    }
    void copyPixels(const std::vector<DrawOp>& ops) {
        for (const DrawOp& op : ops) {
            const auto& bmp = op.item.bitmap;
            if (op.kind != DrawOp::Kind::Bitmap || !bmp || copies_.count(op.item.revision)) continue;
            if (bmp->revision() == op.item.revision && bmp->pixels()) copies_[op.item.revision] = copyOf(*bmp);
        }
    }
};

}  // namespace benchgame
