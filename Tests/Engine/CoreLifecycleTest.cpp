/*
 * Pins down the order in which the engine calls component callbacks while scenes load, objects are
 * activated, moved and destroyed, and frames run. Recorder components append tagged steps such as
 * "a.awake" to one shared journal, which the fixture points at its own log for the length of a
 * test. A test changes the scene, runs frames through the harness and compares what take()
 * returns. As take() also empties the log, each comparison sees only the steps since the last
 * take().
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Support/Harness.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Scene;
using testing_support::Harness;

// Points into the running fixture. TearDown() sets it back to null before the fixture's members
// are destroyed, so a callback that comes as late as that writes nothing.
std::vector<std::string>* journal = nullptr;

class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  void awake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("lateUpdate"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }
  void onApplicationFocus(bool focus) override { note(focus ? "focus" : "blur"); }

 private:
  void note(const std::string& step) {
    if (journal) journal->push_back(tag_ + "." + step);
  }
  std::string tag_;
};

class CoreLifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { journal = &log; }
  void TearDown() override { journal = nullptr; }
  std::vector<std::string> take() { return std::exchange(log, {}); }

  std::vector<std::string> log;
  Harness harness;
};

TEST_F(CoreLifecycleTest, FirstFrameRunsAwakeEnableStartUpdateLateUpdateInOrder) {
  harness.loadScene([](Scene& scene) {
    scene.createObject("a").addComponent<Recorder>("a");
    scene.createObject("b").addComponent<Recorder>("b");
  });
  // loadScene() has already run the first frame when it returns. Awake and onEnable go together
  // object by object, whereas start, update and lateUpdate each cover both objects before the next
  // phase begins.
  EXPECT_EQ(take(), (std::vector<std::string>{"a.awake", "a.onEnable", "b.awake", "b.onEnable", "a.start", "b.start",
                                              "a.update", "b.update", "a.lateUpdate", "b.lateUpdate"}));
  harness.frames(1);
  EXPECT_EQ(take(), (std::vector<std::string>{"a.update", "b.update", "a.lateUpdate", "b.lateUpdate"}));
}

// The start pass goes down the tree once. When a's start wakes c0 and c2, c0 lies behind the pass
// and c2 ahead of it, so c2 starts in this frame and c0 in the next. Until its start, c0 gets no
// update or lateUpdate either, although it is already awake and enabled.
TEST_F(CoreLifecycleTest, AStartThatWakesObjectsStartsThoseFurtherDownTheTreeInTheSameFrame) {
  // Its start activates the objects it is given.
  class Activator : public Recorder {
   public:
    Activator(std::vector<GameObject*> targets) : Recorder("a"), targets_(std::move(targets)) {}
    void start() override {
      // Notes "a.start" before the targets wake, which is why it precedes "c0.awake" in the
      // expected list.
      Recorder::start();
      for (GameObject* target : targets_) target->setActive(true);
    }

   private:
    std::vector<GameObject*> targets_;
  };
  harness.loadScene([](Scene& scene) {
    GameObject& before = scene.createObject("c0");
    // Switched off before it gets its component, so that the component does not wake until a's
    // start activates the object.
    before.setActive(false);
    before.addComponent<Recorder>("c0");
    GameObject& activator = scene.createObject("a");
    scene.createObject("b").addComponent<Recorder>("b");
    GameObject& after = scene.createObject("c2");
    after.setActive(false);
    after.addComponent<Recorder>("c2");
    // Added last because it needs both targets, but its object was created between c0 and b, and
    // that place decides the order of the calls.
    activator.addComponent<Activator>(std::vector<GameObject*>{&before, &after});
  });
  EXPECT_EQ(take(), (std::vector<std::string>{"a.awake", "a.onEnable", "b.awake", "b.onEnable", "a.start", "c0.awake",
                                              "c0.onEnable", "c2.awake", "c2.onEnable", "b.start", "c2.start", "a.update",
                                              "b.update", "c2.update", "a.lateUpdate", "b.lateUpdate", "c2.lateUpdate"}));
  harness.frames(1);
  EXPECT_EQ(take(), (std::vector<std::string>{"c0.start", "c0.update", "a.update", "b.update", "c2.update",
                                              "c0.lateUpdate", "a.lateUpdate", "b.lateUpdate", "c2.lateUpdate"}));
}

TEST_F(CoreLifecycleTest, InactiveObjectWakesOnlyWhenFirstActivated) {
  GameObject* hidden = nullptr;
  harness.loadScene([&](Scene& scene) {
    hidden = &scene.createObject("hidden");
    hidden->setActive(false);
    hidden->addComponent<Recorder>("h");
  });
  EXPECT_TRUE(take().empty());
  hidden->setActive(true);
  // Awake and onEnable come inside setActive() itself, before any frame; start waits for the next
  // frame.
  EXPECT_EQ(take(), (std::vector<std::string>{"h.awake", "h.onEnable"}));
  harness.frames(1);
  EXPECT_EQ(take(), (std::vector<std::string>{"h.start", "h.update", "h.lateUpdate"}));
  hidden->setActive(false);
  harness.frames(1);
  EXPECT_EQ(take(), (std::vector<std::string>{"h.onDisable"}));
}

TEST_F(CoreLifecycleTest, DeactivatingParentDisablesChildrenAndDestroyCallsDisableThenDestroy) {
  GameObject* parent = nullptr;
  harness.loadScene([&](Scene& scene) {
    parent = &scene.createObject("parent");
    parent->createChild("child").addComponent<Recorder>("c");
  });
  // Drops the steps of loading, so that the next comparison holds only what the deactivation
  // causes.
  take();
  parent->setActive(false);
  EXPECT_EQ(take(), (std::vector<std::string>{"c.onDisable"}));
  // The child was never switched off itself; it is inactive through its parent.
  EXPECT_FALSE(parent->child(0).activeInHierarchy());
  parent->setActive(true);
  // No second awake: a component wakes once, and later activations only enable it again.
  EXPECT_EQ(take(), (std::vector<std::string>{"c.onEnable"}));
  GameObject::destroy(parent);
  // The callbacks have run by the time destroy() returns, with no frame in between.
  EXPECT_EQ(take(), (std::vector<std::string>{"c.onDisable", "c.onDestroy"}));
}

TEST_F(CoreLifecycleTest, RefsReadAsNoneOnceTheirObjectIsDestroyed) {
  GameObject* object = nullptr;
  Recorder* recorder = nullptr;
  harness.loadScene([&](Scene& scene) {
    object = &scene.createObject("o");
    recorder = &object->addComponent<Recorder>("o");
  });
  const engine::Ref<GameObject> objectRef(object);
  const engine::Ref<Component> componentRef(recorder);
  ASSERT_TRUE(objectRef && componentRef);
  GameObject::destroy(objectRef);
  // Both refs turn false at once, before another frame runs. The component's ref does so too,
  // though only its object was destroyed.
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_THROW(objectRef->name(), engine::MissingReferenceError);
  // A frame later the ref must still read as none.
  harness.frames(1);
  EXPECT_FALSE(objectRef);
}

TEST_F(CoreLifecycleTest, ARefCallsAndAsksItsTargetOnlyWhileItIsAlive) {
  GameObject* object = nullptr;
  harness.loadScene([&](Scene& scene) { object = &scene.createObject("o"); });
  const engine::Ref<GameObject> ref(object);
  int calls = 0;
  const auto count = [&](GameObject&) { ++calls; };
  EXPECT_TRUE(ref.ifAlive(count));
  EXPECT_TRUE(ref.aliveAnd(&GameObject::activeSelf));
  object->setActive(false);
  // A false result therefore has two meanings, a dead target or a live one that answers no.
  EXPECT_FALSE(ref.aliveAnd(&GameObject::activeSelf)) << "alive, but the answer is no";

  GameObject::destroy(ref);
  EXPECT_FALSE(ref.ifAlive(count));
  // The function would return true if it were called, so false here can only mean that it was not.
  EXPECT_FALSE(ref.aliveAnd([&](GameObject&) { return ++calls > 0; }));
  EXPECT_EQ(calls, 1) << "nothing reaches a destroyed target";
}

TEST_F(CoreLifecycleTest, ApplicationFocusReachesEveryActiveComponent) {
  harness.loadScene([](Scene& scene) {
    scene.createObject("a").addComponent<Recorder>("a");
    GameObject& off = scene.createObject("off");
    off.addComponent<Recorder>("off");
    off.setActive(false);
  });
  // Drops what loading and switching off have noted, leaving only the focus calls to compare.
  take();
  harness.engine().setApplicationFocus(false);
  harness.engine().setApplicationFocus(true);
  EXPECT_EQ(take(), (std::vector<std::string>{"a.blur", "a.focus"}));
}

TEST_F(CoreLifecycleTest, SceneReloadEmitsUnloadedThenLoadedAndRebuildsTheScene) {
  std::vector<std::string> events;
  auto& scenes = harness.engine().sceneManager();
  const auto loaded = scenes.sceneLoaded.subscribe([&](Scene& scene) { events.push_back("loaded " + scene.name()); });
  const auto unloaded =
      scenes.sceneUnloaded.subscribe([&](const Scene& scene) { events.push_back("unloaded " + scene.name()); });
  scenes.registerScene(1, "game", [](Scene& scene) { scene.createObject("g").addComponent<Recorder>("g"); });
  const auto firstLoad = scenes.loadSceneAsync(1);
  // loadSceneAsync() only queues the work: until the next frame the operation is not done and the
  // scene cannot be looked up.
  EXPECT_FALSE(firstLoad->isDone);
  EXPECT_EQ(scenes.sceneByBuildIndex(1), nullptr);
  harness.frames(1);
  EXPECT_TRUE(firstLoad->isDone);
  const engine::Ref<GameObject> firstObject(scenes.sceneByBuildIndex(1)->find("g"));
  take();
  // Both requests are made before the same frame, which must carry them out in this order: the old
  // scene goes first, then the new one is built.
  scenes.unloadSceneAsync(1);
  scenes.loadSceneAsync(1);
  harness.frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded game", "unloaded game", "loaded game"}));
  // The rebuilt scene has an object of the same name, but the ref stays bound to the old one and
  // does not move over.
  EXPECT_FALSE(firstObject);
  EXPECT_EQ(take(), (std::vector<std::string>{"g.onDisable", "g.onDestroy", "g.awake", "g.onEnable", "g.start",
                                              "g.update", "g.lateUpdate"}));
}

// The frame's component list is kept between frames: each change of the trees must reach the
// next frame, in tree order.
struct TreeChange {
  std::string name;
  std::function<void(Scene&)> apply;
  // The steps expected in the one frame after the change, without lateUpdate.
  std::vector<std::string> nextFrame;
};

// Takes the journal and harness from CoreLifecycleTest and adds only the parameter.
class TreeChangeTest : public CoreLifecycleTest, public ::testing::WithParamInterface<TreeChange> {};

// Starts from a with its child a1, then b, then the inactive c. One frame runs before the change,
// so the engine already holds a component list that the change has to make out of date.
TEST_P(TreeChangeTest, TheNextFrameCallsTheChangedTreeInOrder) {
  Scene& scene = harness.loadScene([](Scene& built) {
    GameObject& a = built.createObject("a");
    a.addComponent<Recorder>("a");
    a.createChild("a1").addComponent<Recorder>("a1");
    built.createObject("b").addComponent<Recorder>("b");
    GameObject& hidden = built.createObject("c");
    hidden.setActive(false);
    hidden.addComponent<Recorder>("c");
  });
  harness.frames(1);
  GetParam().apply(scene);
  // Discards awake, onEnable and onDisable steps that the change itself caused; only the calls of
  // the next frame are compared.
  take();
  harness.frames(1);
  std::vector<std::string> updates;
  for (const std::string& entry : take()) {
    // The lateUpdate entries are left out to keep the expected lists short. A start stays in, so a
    // new component shows up as "b2.start" ahead of all updates.
    if (!entry.ends_with(".lateUpdate")) updates.push_back(entry);
  }
  EXPECT_EQ(updates, GetParam().nextFrame);
}

// The expected order is depth first, a parent before its children and siblings in their order: a2,
// created under a, is updated after a1 and before b. Starts of new components come before the
// first update. Moving or reordering an object that has already started changes only its place and
// gives it no second start.
INSTANTIATE_TEST_SUITE_P(
    Changes, TreeChangeTest,
    ::testing::Values(
        TreeChange{"Nothing", [](Scene&) {}, {"a.update", "a1.update", "b.update"}},
        TreeChange{"ComponentAdded", [](Scene& s) { s.find("b")->addComponent<Recorder>("b2"); },
                   {"b2.start", "a.update", "a1.update", "b.update", "b2.update"}},
        TreeChange{"ChildCreated", [](Scene& s) { s.find("a")->createChild("a2").addComponent<Recorder>("a2"); },
                   {"a2.start", "a.update", "a1.update", "a2.update", "b.update"}},
        TreeChange{"RootCreated", [](Scene& s) { s.createObject("d").addComponent<Recorder>("d"); },
                   {"d.start", "a.update", "a1.update", "b.update", "d.update"}},
        TreeChange{"Reparented", [](Scene& s) { s.find("a/a1")->setParent(s.find("b")); },
                   {"a.update", "b.update", "a1.update"}},
        TreeChange{"Reordered", [](Scene& s) { s.find("b")->setAsFirstSibling(); },
                   {"b.update", "a.update", "a1.update"}},
        TreeChange{"Destroyed", [](Scene& s) { GameObject::destroy(s.find("a")); }, {"b.update"}},
        TreeChange{"Disabled", [](Scene& s) { s.find("a")->getComponent<Recorder>()->setEnabled(false); },
                   {"a1.update", "b.update"}},
        TreeChange{"ParentDeactivated", [](Scene& s) { s.find("a")->setActive(false); }, {"b.update"}},
        TreeChange{"MovedUnderAnInactiveParent", [](Scene& s) { s.find("a/a1")->setParent(s.find("c")); },
                   {"a.update", "b.update"}},
        TreeChange{"InactiveObjectActivated", [](Scene& s) { s.find("c")->setActive(true); },
                   {"c.start", "a.update", "a1.update", "b.update", "c.update"}},
        TreeChange{"InactiveParentActivated",
                   [](Scene& s) {
                     // Moving b under the inactive c switches b off, and activating c brings both
                     // back. Only c starts, since b had its start in an earlier frame, and b is
                     // now updated after c as its child.
                     s.find("b")->setParent(s.find("c"));
                     s.find("c")->setActive(true);
                   },
                   {"c.start", "a.update", "a1.update", "c.update", "b.update"}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
