/*
 * Steps the platform's quality level and keeps it in the profile store. The platform holds the
 * current level; the store is read back once, at creation.
 */
#include "engine/ui/quality_setting.hpp"

#include <string>

#include "engine/core/runtime.hpp"
#include "engine/platform/platform.hpp"
#include "engine/store/profile_store.hpp"

namespace furrow {

void QualitySetting::describe(ClassInfo<QualitySetting>& c) {
  c.field("label", &QualitySetting::label_);
  c.operation("Cycle", &QualitySetting::cycle);
}

void QualitySetting::on_create() {
  ProfileStore& store = runtime().store();
  Platform& platform = runtime().system<Platform>();
  // With nothing stored, the platform keeps the level it already has, and the label shows that
  // one.
  if (store.has_key(store_key)) {
    platform.set_quality_level(store.read_int(store_key, platform.quality_level()));
  }
  show();
}

void QualitySetting::cycle() {
  Platform& platform = runtime().system<Platform>();
  // The modulus counts the levels, 0 included: were the top level 2, then (2 + 1) % 3 = 0 starts
  // over.
  const int next = (platform.quality_level() + 1) % (Platform::max_quality_level + 1);
  platform.set_quality_level(next);
  runtime().store().write_int(store_key, next);
  show();
}

void QualitySetting::show() const {
  label_->set_text(std::to_string(runtime().system<Platform>().quality_level()));
}

}  // namespace furrow
