#pragma once
// The file dialogs' default-extension rule, applied by the core so that every window toolkit
// behaves alike.

#include <string>

namespace sorine {

// `path` with "." + `ext` appended when its last component has no extension ("pic" ->
// "pic.srn"); otherwise `path` unchanged ("pic.SRN", "a.b/pic.srn", "dir/").
std::string withDefaultExtension(const std::string& path, const std::string& ext);

// For an open dialog: withDefaultExtension when nothing of that name exists, otherwise the name as
// chosen (so that files without an extension stay openable, and a name that cannot be looked up
// fails for its own reason).
std::string openNameWithDefaultExtension(const std::string& path, const std::string& ext);

}  // namespace sorine
