// One large picture at a time in the whole process: a KitImage holding one keeps every other
// thread's large decode waiting until it is gone or made small; small pictures never wait.
#include <atomic>
#include <chrono>
#include <thread>

#include <QByteArray>

#include <gtest/gtest.h>

#include "OversizedPictures.h"
#include "imagekit/KitImage.h"

namespace {

using namespace std::chrono_literals;

// Another thread that enters the gate and leaves it at once.
class Contender {
public:
    Contender() : m_thread([this] { kit::EnterLargePictureGate(), m_entered = true; }) {}
    ~Contender() { m_thread.join(); }
    bool EnteredWithin(std::chrono::milliseconds wait)
    {
        for (auto end = std::chrono::steady_clock::now() + wait; std::chrono::steady_clock::now() < end;)
            if (m_entered)
                return true;
            else
                std::this_thread::sleep_for(1ms);
        return m_entered;
    }

private:
    std::atomic<bool> m_entered{false};
    std::thread m_thread;
};

const uint8_t* bytesOf(const QByteArray& data)
{
    return reinterpret_cast<const uint8_t*>(data.constData());
}

} // namespace

TEST(LargePictureGateTest, AThreadNeverWaitsForItselfAndOthersWaitForItsLastHold)
{
    kit::LargePictureHold first = kit::EnterLargePictureGate();
    kit::LargePictureHold again = kit::EnterLargePictureGate(); // at once
    Contender other;
    EXPECT_FALSE(other.EnteredWithin(50ms));
    first.reset();
    EXPECT_FALSE(other.EnteredWithin(20ms));
    again.reset();
    EXPECT_TRUE(other.EnteredWithin(10s));
}

TEST(LargePictureGateTest, ALargeDecodedPictureHoldsTheGateUntilItIsMadeSmall)
{
    // 3000 x 3000 pixels are 36 MB decoded: large.
    const QByteArray png = ManyPixelPng(3000, 3000);
    KitImage reduced;
    ASSERT_TRUE(reduced.DecodeReduced(bytesOf(png), size_t(png.size()), IMGFMT_PNG,
                                      [](QSize) { return QSize(150, 150); }));
    {
        Contender other; // a picture read row by row is never large
        EXPECT_TRUE(other.EnteredWithin(10s));
    }
    KitImage whole;
    ASSERT_TRUE(whole.Decode(bytesOf(png), size_t(png.size()), IMGFMT_PNG));
    KitImage copy = whole;
    Contender other;
    EXPECT_FALSE(other.EnteredWithin(50ms));
    ASSERT_TRUE(whole.Resample(150, 150));
    EXPECT_FALSE(other.EnteredWithin(20ms)); // the copy still holds the large picture
    copy.Destroy();
    EXPECT_TRUE(other.EnteredWithin(10s));
}
