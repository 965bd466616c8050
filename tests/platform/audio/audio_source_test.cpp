/*
 * Plays clips through an AudioSource on a headless device that records plays instead of sounding
 * them. The fixture gives the device to the Host and keeps a plain pointer to it, through which
 * the tests read counts and volumes.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include "headless/headless_backends.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/host.h"
#include "platform/services/analytics_client.h"
#include "platform/store/settings_store.h"

namespace platform {
namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() : host_(MakeParts()) {
    coin_.set_assetName("sounds/coin");
    coin_.file = "sounds/coin.wav";
    coin_.length = 0.5f;
  }
  HostParts MakeParts() {
    HostParts p;
    p.renderer = backends::MakeHeadlessRenderer();
    auto audio = backends::MakeHeadlessAudioDevice();
    device_ = audio.get();
    p.audio = std::move(audio);
    return p;
  }
  AudioSource& NewSource() { return host_.scene().CreateObject("Speaker").Add<AudioSource>(); }

  // Must stay above host_: MakeParts sets it while host_ is being built, and a later declaration
  // would then reset it to null.
  backends::HeadlessAudioDevice* device_ = nullptr;
  Host host_;
  AudioClip coin_;
};

TEST_F(AudioSourceTest, OneShotIsRecordedAtTheScaledVolume) {
  AudioSource& s = NewSource();
  s.volume = 0.8f;
  s.PlayOneShot(&coin_, 0.5f);
  s.PlayOneShot(&coin_);
  EXPECT_EQ(device_->PlayCount("sounds/coin"), 2);  // by asset name or by file
  EXPECT_EQ(device_->PlayCount("sounds/coin.wav"), 2);
  // Recent counts back from the newest play, so 1 is the first shot, at 0.8 * 0.5 = 0.4, and 0 is
  // the second, at the source's own volume.
  EXPECT_FLOAT_EQ(device_->plays().Recent(1)->value, 0.4f);
  EXPECT_FLOAT_EQ(device_->plays().Recent(0)->value, 0.8f);
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrFromADisabledSource) {
  AudioSource& s = NewSource();
  s.PlayOneShot(nullptr);
  s.Play();  // no clip set
  s.SetEnabled(false);
  s.PlayOneShot(&coin_);
  EXPECT_EQ(device_->totalPlays(), 0u);
}

TEST_F(AudioSourceTest, OneShotDoesNotInterruptTheSourcesClip) {
  AudioClip music;
  music.file = "sounds/music.ogg";
  music.length = 10;
  AudioSource& s = NewSource();
  s.clip = &music;
  s.Play();
  s.PlayOneShot(&coin_);
  // The one-shot must leave the music running and add a play of its own.
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(device_->PlayCount("sounds/music.ogg"), 1);
  EXPECT_EQ(device_->PlayCount("sounds/coin"), 1);
}

}  // namespace
}  // namespace platform
