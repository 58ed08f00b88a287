/*
 * Binds the names used in content files to Probe's fields and registers the type; throwInUpdate
 * has no name there.
 */
#include "tests/engine/core/Probe.h"

#include "engine/content/ComponentRegistry.h"

namespace test {
void Probe::DeclareFields(engine::FieldList<Probe>& f) {
    f.Add("label", &Probe::label).Add("counter", &Probe::counter).Add("target", &Probe::target);
    f.Add("peer", &Probe::peer).Add("numbers", &Probe::numbers);
}
} // namespace test

using test::Probe;
WIGDROP_COMPONENT(Probe);
