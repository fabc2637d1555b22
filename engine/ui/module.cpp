/*
 * Connects the UI to the engine: one function adds its component classes to a registry, the other
 * installs its two systems in the runtime.
 */
#include "engine/core/runtime.hpp"
#include "engine/data/registry.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/input.hpp"
#include "engine/ui/key_action.hpp"
#include "engine/ui/quality_setting.hpp"
#include "engine/ui/scene_link.hpp"
#include "engine/ui/scene_switches.hpp"
#include "engine/ui/view_frame.hpp"

namespace furrow {

void register_ui_types(Registry& registry) {
  // FieldPreset looks classes up by name in a registry and throws for one it does not find, so a
  // new UI component needs its line here.
  registry.add<RectTransform>();
  registry.add<Stack>();
  registry.add<Canvas>();
  registry.add<Button>();
  registry.add<Toggle>();
  registry.add<Label>();
  registry.add<Image>();
  registry.add<ModalPanel>();
  registry.add<QualitySetting>();
  registry.add<SceneLink>();
  registry.add<ShownUnless>();
  registry.add<FieldPreset>();
  registry.add<StoreMatch>();
  registry.add<ChangeNotice>();
  registry.add<PlatformOnly>();
  registry.add<ViewFrame>();
  registry.add<KeyAction>();
}

// Input comes first: the GUI pass reads the taps it delivers.
void install_ui_systems(Runtime& runtime) {
  // The runtime takes over the new Input, and the reference it returns goes into Gui's
  // constructor, so these two lines cannot trade places.
  Input& input = runtime.install(std::make_unique<Input>(runtime));
  runtime.install(std::make_unique<Gui>(runtime, input, runtime.assets()));
}

}  // namespace furrow
