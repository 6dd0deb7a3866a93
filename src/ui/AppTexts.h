#pragma once
// Texts every window shares.

namespace sorine::ui {

// The caption of every message and error box.
inline constexpr const char* kApplicationTitle = "ソリネ[試作版]";
inline constexpr const char* kMainWindowCaption = "ソリネ[試作版] Ver0.1";

}  // namespace sorine::ui
