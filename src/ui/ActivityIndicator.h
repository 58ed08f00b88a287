#pragma once
// Shows and hides the platform's busy spinner (on the desktop the native host draws it).
#include "engine/core/Component.h"

namespace engine {
template <class C>
class FieldList;
} // namespace engine

class ActivityIndicator : public engine::Component {
public:
    /// The platform's spinner styles (a phone's large, small and inverse ones).
    enum class AndroidStyle { Large = 0, Small = 1, Inversed = 2, LargeInversed = 3, SmallInversed = 4 };

    static void DeclareFields(engine::FieldList<ActivityIndicator>& f);

    void Awake() override;
    void Show();
    static void Hide();

private:
    AndroidStyle _androidStyle = AndroidStyle::Large;
};
