#pragma once
// Lets one large picture at a time be held by the kit's decodes in the whole process, so work
// spread over many threads holds at most one such picture besides its small ones. A hold lasts
// as long as the KitImage that decoded the picture; the gate opens when the last copy of every
// hold of its thread has gone. Any thread.

#include <cstdint>
#include <memory>

namespace kit {

// A decoded picture or an input file of more bytes than this is large.
constexpr int64_t kLargePictureBytes = int64_t(32) << 20;

using LargePictureHold = std::shared_ptr<const void>;

// Waits until no other thread holds the gate, then holds it. A thread that holds it already gets
// another hold at once, so it never waits for itself.
LargePictureHold EnterLargePictureGate();

// While it lives, a large picture that allocateImage makes on this thread first enters the gate
// and leaves its hold in *hold; without one, large pictures are made without waiting.
class LargePictureScope {
public:
    explicit LargePictureScope(LargePictureHold* hold);
    ~LargePictureScope();
    LargePictureScope(const LargePictureScope&) = delete;
    LargePictureScope& operator=(const LargePictureScope&) = delete;

private:
    LargePictureHold* m_outer;
};

// The hold a large picture made on this thread goes into, or null (allocateImage's side).
LargePictureHold* CurrentLargePictureHold();

} // namespace kit
