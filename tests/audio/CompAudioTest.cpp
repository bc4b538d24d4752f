/*
 * Builds game objects from text holding an audio block, drives them through listener moves, Play,
 * Pause and device frames, and reads the outcome back from the silent device. A slot is looked up
 * by bare file name and holds the channel handle the device is asked about. Making an object
 * already starts its looping sounds at zero volume; the next UpdateListener call sets volumes from
 * the distance, and Frames lets time pass so that one-shots can end. The fixture is set up anew
 * for each test, so channels and cached sounds do not carry over.
 */
#include "AudioTestWorld.h"

#include "objects/JsonWriter.h"
#include "objects/TextDeserializer.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

namespace {
// Splits at whitespace, so comparing two texts word by word ignores how the writer spaces and
// breaks its lines.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// short.wav lasts 0.25 s (15 frames), tone.wav 0.5 s, long.wav 1 s.
const char* const Radio =
    "CompTransform 1000 0 1 1 0 "
    "CompAudio .\\Audio\\short.wav 1 100 500 0 .\\Audio\\long.wav 0.8 100 500 1 EndCompAudio";
} // namespace

using CompAudioTest = AudioTestWorld;

TEST_F(CompAudioTest, ReadsItsBlockAndWritesPathsUnderTheAudioFolder) {
    // A sound takes five words: path, volume, inner radius, outer radius and loop flag. Slots are
    // keyed by the last part of the path, so these four entries, with tone.wav named twice, make
    // three slots.
    GameObject* object = Make("CompAudio .\\Audio\\tone.wav 0.5 10 20 0 .\\Audio\\short.wav 0.8 100 500 1 "
                              ".\\Other\\long.wav 0.3 1 2 0 .\\Audio\\tone.wav 0.7 30 40 1 EndCompAudio");
    CompAudio* comp = AudioOf(object);
    ASSERT_NE(comp, nullptr);
    ASSERT_EQ(comp->sounds.size(), 3u);
    const SoundSlot& tone = comp->sounds.at("tone.wav"); // two lines for one file: the second wins
    EXPECT_FLOAT_EQ(tone.volume, 0.7f);
    EXPECT_EQ(tone.innerRadius, 30);
    EXPECT_EQ(tone.outerRadius, 40);
    EXPECT_TRUE(tone.loop);
    EXPECT_EQ(comp->readToken, "EndCompAudio");
    for (const char* path : {".\\Audio\\tone.wav", ".\\Audio\\short.wav", ".\\Other\\long.wav"})
        EXPECT_NE(resources->FindSound(path), nullptr) << path; // cached under the path as written

    TextDeserializer writer;
    comp->Serialize(writer);
    // The slots come out in name order, not reading order, and long.wav, read from .\Other\, is
    // written back under .\Audio\.
    EXPECT_EQ(Words(writer.Text()),
              Words("CompAudio .\\Audio\\long.wav 0.3 1 2 0 .\\Audio\\short.wav 0.8 100 500 1 "
                    ".\\Audio\\tone.wav 0.7 30 40 1 EndCompAudio"));
}

TEST_F(CompAudioTest, TruncatedBlockStopsReading) {
    // The texts end inside the numbers, before the first path and right after a path. Reading must
    // come to an end without the closing word; whether a half-read sound keeps a slot is left
    // open, hence at most one.
    for (const char* body :
         {"CompAudio .\\Audio\\tone.wav 0.5 10", "CompAudio", "CompAudio .\\Audio\\tone.wav"}) {
        GameObject* object = Make(body);
        ASSERT_NE(AudioOf(object), nullptr) << body;
        EXPECT_LE(AudioOf(object)->sounds.size(), 1u);
    }
}

TEST_F(CompAudioTest, InitializeStartsLoopsSilentAndTheListenerRaisesThem) {
    CompAudio* comp = AudioOf(Make(Radio));
    const SoundSlot& loop = comp->sounds.at("long.wav");
    EXPECT_TRUE(Playing(loop.channel));
    EXPECT_EQ(Volume(loop.channel), 0.0f);
    EXPECT_FALSE(Playing(comp->sounds.at("short.wav").channel));
    // The listener stands on the source, so the distance factor is 1 and the volume becomes the
    // slot's own 0.8.
    audio->UpdateListener(1000, 0);
    EXPECT_FLOAT_EQ(Volume(loop.channel), 0.8f);
    // 200 frames are about 3.3 s against a file of 1 s.
    Frames(200); // far beyond the file's length: the ambient loop goes on
    EXPECT_TRUE(Playing(loop.channel));
}

TEST_F(CompAudioTest, VolumeFollowsTheListenersDistance) {
    CompAudio* comp = AudioOf(Make(Radio));
    ChannelHandle loop = comp->sounds.at("long.wav").channel;
    struct Case {
        float distance, volume;
    };
    // Between the radii the volume falls in a straight line: at 300 the factor is (500 - 300) /
    // (500 - 100) = 0.5, and 0.5 * 0.8 = 0.4. The last case comes back from 800 to show that a
    // loop faded to zero can be heard again.
    for (Case c : {Case{0, 0.8f}, Case{50, 0.8f}, Case{100, 0.8f}, Case{300, 0.4f}, Case{400, 0.2f},
                   Case{500, 0}, Case{800, 0}, Case{50, 0.8f}}) {
        audio->UpdateListener(1000, c.distance); // straight above the source
        EXPECT_NEAR(Volume(loop), c.volume, 1e-5) << c.distance;
    }
}

TEST_F(CompAudioTest, DistanceFactorTable) {
    struct Case {
        float c;
        int inner, outer;
        float factor;
    };
    // The inner radius is tested first and includes its edge: 15 with radii 20 and 10 gives 1
    // although it lies beyond the outer one. Equal or reversed radii therefore give a plain step
    // from 1 to 0, with no division by a zero width.
    const Case cases[] = {
        {50, 100, 500, 1}, {100, 100, 500, 1}, {300, 100, 500, 0.5f}, {500, 100, 500, 0}, {900, 100, 500, 0},
        {10, 10, 10, 1},   {11, 10, 10, 0},    {5, 20, 10, 1},        {15, 20, 10, 1},    {25, 20, 10, 0},
        {-1, 0, 0, 1},     {0, 0, 100, 1},     {1, 0, 100, 0.99f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CompAudio::DistanceFactor(c.c, c.inner, c.outer), c.factor, 1e-6)
            << c.c << " in " << c.inner << ".." << c.outer;
}

TEST_F(CompAudioTest, SoundsBeyondTheirOuterRadiiAreSilentOneShotsToo) {
    CompAudio* comp = AudioOf(Make("CompTransform 0 0 1 1 0 CompAudio .\\Audio\\long.wav 1 10 20 1 "
                                   ".\\Audio\\tone.wav 1 100 200 0 EndCompAudio"));
    comp->Play("tone.wav");
    ChannelHandle shot = comp->sounds.at("tone.wav").channel;
    ASSERT_TRUE(Playing(shot));
    // Play starts at the slot's own volume; distance counts from the next listener update on.
    EXPECT_EQ(Volume(shot), 1.0f);
    // 250 is beyond both outer radii, 20 and 200. The one-shot is turned down to zero but not
    // stopped, so it still runs out its time.
    audio->UpdateListener(0, 250);
    EXPECT_EQ(Volume(comp->sounds.at("long.wav").channel), 0.0f);
    EXPECT_EQ(Volume(shot), 0.0f);
    EXPECT_TRUE(Playing(shot));
}

TEST_F(CompAudioTest, MutedPlayStartsNothingAndLoopsRunAtZero) {
    CompAudio* comp = AudioOf(Make(Radio));
    ChannelHandle loop = comp->sounds.at("long.wav").channel;
    audio->UpdateListener(1000, 0);
    // A one-shot asked for while muted is dropped, not held back for later. The loop keeps its
    // channel and only its volume goes to zero, so unmuting needs no restart. A listener update
    // follows each change of the flag before the loop's volume is read.
    audioMuted = true;
    comp->Play("short.wav");
    comp->Play("first");
    EXPECT_FALSE(Playing(comp->sounds.at("short.wav").channel));
    audio->UpdateListener(1000, 0);
    EXPECT_TRUE(Playing(loop));
    EXPECT_EQ(Volume(loop), 0.0f);
    audioMuted = false;
    audio->UpdateListener(1000, 0);
    EXPECT_FLOAT_EQ(Volume(loop), 0.8f);
    comp->Play("short.wav");
    EXPECT_TRUE(Playing(comp->sounds.at("short.wav").channel));
}

TEST_F(CompAudioTest, FirstIsTheSmallestName) {
    CompAudio* comp =
        AudioOf(Make("CompAudio .\\Audio\\tone.wav 1 0 0 0 .\\Audio\\short.wav 1 0 0 0 EndCompAudio"));
    // The word "first" picks by name order, so short.wav plays although tone.wav was read before
    // it.
    comp->Play("first");
    EXPECT_TRUE(Playing(comp->sounds.at("short.wav").channel));
    EXPECT_FALSE(Playing(comp->sounds.at("tone.wav").channel));

    CompAudio* empty = AudioOf(Make("CompAudio EndCompAudio"));
    // With no slots both calls do nothing, and asking for an unknown name must not add a slot.
    empty->Play("first");
    empty->Play("short.wav");
    EXPECT_TRUE(empty->sounds.empty());
    // An unknown name does not fall back to some other sound.
    comp->Play("nothing.wav");
    EXPECT_FALSE(Playing(comp->sounds.at("tone.wav").channel));
}

TEST_F(CompAudioTest, ASoundNeverOverlapsItselfAndPlaysAgainOnceFinished) {
    CompAudio* comp = AudioOf(Make(Radio));
    comp->Play("short.wav");
    ChannelHandle first = comp->sounds.at("short.wav").channel;
    ASSERT_TRUE(Playing(first));
    // The cached sound resource records the channel as well as the slot.
    EXPECT_EQ(resources->FindSound(".\\Audio\\short.wav")->channel, first);
    Frames(5);
    // This call must leave the running sound alone. Had it restarted the file, only 10 of its 15
    // frames would have passed at the next check and it would still be playing.
    comp->Play("short.wav");
    EXPECT_EQ(comp->sounds.at("short.wav").channel, first);
    Frames(10); // 0.25 s in all: the one-shot is over
    EXPECT_FALSE(Playing(first));
    comp->Play("short.wav");
    ChannelHandle second = comp->sounds.at("short.wav").channel;
    EXPECT_NE(second, first);
    EXPECT_TRUE(Playing(second));
    Frames(16);
    EXPECT_FALSE(Playing(second)); // played once, not looped
}

TEST_F(CompAudioTest, SoundReadFromAnotherFolderIsNotFoundByPlay) {
    // The slot is keyed by short.wav alone, while the sound was cached under .\Other\, so Play by
    // name does not reach it.
    CompAudio* comp = AudioOf(Make("CompAudio .\\Other\\short.wav 1 0 0 0 EndCompAudio"));
    comp->Play("short.wav");
    EXPECT_FALSE(Playing(comp->sounds.at("short.wav").channel));
}

TEST_F(CompAudioTest, UnreadableSoundPlaysNothing) {
    // The broken file is marked as a loop, so making the object already tries to start it; the
    // missing one is tried through Play.
    CompAudio* comp =
        AudioOf(Make("CompAudio .\\Audio\\broken.wav 1 0 0 1 .\\Audio\\missing.wav 1 0 0 0 EndCompAudio"));
    comp->Play("missing.wav");
    // A failed load still leaves an entry in the cache, with a sound handle of zero.
    EXPECT_EQ(resources->FindSound(".\\Audio\\broken.wav")->sound, 0u);
    for (auto& [name, slot] : comp->sounds)
        EXPECT_FALSE(Playing(slot.channel)) << name;
}

TEST_F(CompAudioTest, PauseHoldsTheChannel) {
    CompAudio* comp = AudioOf(Make(Radio));
    comp->Play("short.wav");
    comp->Pause("short.wav");
    comp->Pause("nothing.wav");
    // 100 frames are well past the 0.25 s of the file, so a channel that was not held would have
    // ended. A paused channel still counts as playing.
    Frames(100);
    ChannelHandle channel = comp->sounds.at("short.wav").channel;
    bool paused = false;
    device->GetPaused(channel, paused);
    EXPECT_TRUE(Playing(channel));
    EXPECT_TRUE(paused);
}

TEST_F(CompAudioTest, DestroyingTheObjectStopsAllItsSounds) {
    GameObject* object = Make(Radio);
    CompAudio* comp = AudioOf(object);
    comp->Play("short.wav");
    // The handles are copied out because the component and its slots go away with the object.
    std::vector<ChannelHandle> channels;
    for (auto& [name, slot] : comp->sounds)
        channels.push_back(slot.channel);
    ASSERT_EQ(channels.size(), 2u);
    for (ChannelHandle c : channels)
        ASSERT_TRUE(Playing(c));
    factory->QueueForDestruction(object);
    // Queued objects are destroyed in this update, not at the moment of queueing.
    factory->Update(0);
    for (ChannelHandle c : channels)
        EXPECT_FALSE(Playing(c));
    EXPECT_TRUE(audio->audioComponents.empty());
    audio->UpdateListener(0, 0); // no dangling component left
}

TEST_F(CompAudioTest, ReadingAgainReplacesTheSlotsAndStopsTheirSounds) {
    CompAudio* comp = AudioOf(Make(Radio));
    ChannelHandle loop = comp->sounds.at("long.wav").channel;
    ASSERT_TRUE(Playing(loop));
    TextSerializer reader;
    // The text starts after the component's name, since Deserialize is called directly and reads
    // just the body up to EndCompAudio.
    reader.OpenText(".\\Audio\\tone.wav 1 0 0 0 EndCompAudio");
    comp->Deserialize(reader);
    EXPECT_FALSE(Playing(loop));
    ASSERT_EQ(comp->sounds.size(), 1u);
    EXPECT_EQ(comp->sounds.count("tone.wav"), 1u);
}

TEST_F(CompAudioTest, DumpShowsEachSlot) {
    CompAudio* comp = AudioOf(Make(Radio));
    // At distance 300 the loop gets 0.5 * 0.8 = 0.4, shown as 0.400000006 because it is stored as
    // a float. Playing short.wav after this update keeps its volume at 1; before it, the result
    // would be 0.5.
    audio->UpdateListener(1000, 300);
    comp->Play("short.wav");
    comp->Pause("short.wav");
    JsonWriter w;
    w.BeginObject();
    w.Key(comp->DumpKey());
    w.BeginObject();
    comp->DumpFields(w);
    w.EndObject();
    w.EndObject();
    std::string json = w.Str();
    json.erase(std::remove_if(json.begin(), json.end(), ::isspace), json.end());
    EXPECT_EQ(json, "{\"audio\":{\"long.wav\":{\"playing\":true,\"paused\":false,\"volume\":0.400000006},"
                    "\"short.wav\":{\"playing\":true,\"paused\":true,\"volume\":1}}}");
}
