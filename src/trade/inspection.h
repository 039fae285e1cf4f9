// The inspection part of the car sheet: the first-time pointing hint and emptying the
// bars when the part is hidden. The buying flow fills the bars (inspectcheck and its
// per-frame step).
//
// Offers: firstimeinspectiuoncheck (the hint plays the first time the part is shown,
// across runs, saved under "firstimeinspectioncehck"; click() reports "inspection_0"
// and stops it) and inspectionoff (hidden: both bars empty and the fill stops).
#pragma once

#include <string_view>

#include "platform/scene/object.h"

namespace dealership {

class firstimeinspectiuoncheck : public Component {
  DEALERSHIP_COMPONENT(firstimeinspectiuoncheck)
 public:
  static constexpr std::string_view kShownKey = "firstimeinspectioncehck";
  ObjectId obj;   // the hint's object, with its Animator

  // The player touched the hinted control.
  void click();

  static void describe(Describe<firstimeinspectiuoncheck>& d);

 protected:
  void on_enable() override;

 private:
  void set_hint(bool on);
};

class inspectionoff : public Component {
  DEALERSHIP_COMPONENT(inspectionoff)
 protected:
  void on_disable() override;
};

}  // namespace dealership
