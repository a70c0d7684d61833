#pragma once
// Building blocks of the interface tests: a screen size held for one test, canvases and
// rectangles, and scripted input frames.

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/IInputSource.h"
#include "engine/input/InputFrameBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine::test {

class ScreenSize {
public:
    ScreenSize(int w, int h) : w_(Screen::width()), h_(Screen::height()) { Screen::SetSize(w, h); }
    ~ScreenSize() { Screen::SetSize(w_, h_); }

private:
    int w_, h_;
};

/// One function per frame feeds that frame's input events.
class InputScript : public IInputSource {
public:
    void Poll(InputFrameBuilder& frame) override {
        if (next_ < frames.size())
            frames[next_++](frame);
    }
    std::vector<std::function<void(InputFrameBuilder&)>> frames;

private:
    size_t next_ = 0;
};

inline Canvas* MakeCanvas(const char* name = "Canvas") {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    return go->AddComponent<Canvas>();
}

inline RectTransform* MakeRect(const char* name, Transform& parent, Vec2 anchorMin, Vec2 anchorMax,
                               Vec2 pivot, Vec2 sizeDelta, Vec2 anchoredPosition) {
    GameObject* go = GameObject::Create(name, &parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(sizeDelta);
    rt->SetAnchoredPosition(anchoredPosition);
    return rt;
}

} // namespace engine::test
