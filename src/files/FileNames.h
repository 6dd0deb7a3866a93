#pragma once
// The file dialogs' default-extension rule, applied by the core so that every window toolkit
// behaves alike.

#include <string>

namespace sorine {

// `path` with "." + `ext` appended when its last component has no extension ("pic" ->
// "pic.srn"); otherwise `path` unchanged ("pic.SRN", "a.b/pic.srn", "dir/").
std::string withDefaultExtension(const std::string& path, const std::string& ext);

// For an open dialog: the name as chosen when it names an existing file (so files without an
// extension stay openable), otherwise withDefaultExtension.
std::string openNameWithDefaultExtension(const std::string& path, const std::string& ext);

}  // namespace sorine
