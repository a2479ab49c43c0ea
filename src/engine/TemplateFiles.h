#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class GameObject;

// Templates as data: the file "<root>/<resource path>.json" describes the object a resource
// path instantiates (format in assets/templates/README.md). The template registry asks here on
// the first use of a path it has no builder for.
//
// Reading is strict: an unknown key, component type or field, a value of the wrong type, a
// reference to an object the template does not have, or text that is not JSON refuses the whole
// template with one error line naming the file and the JSON pointer of the fault. A missing file
// is a quiet miss (the caller decides whether that is worth a line). Both are remembered until
// Forget, so a bad path costs one read and one line, not one per call.
namespace TemplateFiles {
// The folder of the template files. Empty: the assets folder's "templates" (AssetFolder.h).
void SetRoot(std::string folder);
const std::string& root();

// A builder for the file of a path, or an empty function when there is no usable file.
std::function<GameObject*()> Builder(std::string_view path);
// A file's template built a branch at a time, so that a big one can be spread over several
// frames: the top object alone, then each child of the top with everything under it, in the
// file's order. The top object alone wakes as the whole template's would; a branch comes back
// inactive and without a parent, with the file's own setting for it, so that the caller can
// put it under the top before it wakes. Put under the top in order, the branches make what the
// whole template makes. A branch holding a reference to an object outside it is refused (one
// error line), and so is a top object whose references reach into its children.
struct Branch {
    GameObject* object = nullptr;  // nullptr when there is no such branch or it was refused
    bool active = true;            // the file's setting for the branch's first object
};
// How many children the file's top object has; 0 when there is no usable file.
size_t BranchCount(std::string_view path);
GameObject* BuildTopAlone(std::string_view path);
Branch BuildBranch(std::string_view path, size_t child);
// Registers the file's builder under its path; false when there is no usable file.
bool LoadInto(std::string_view path);
// Reads every template file under the folder (a resource path prefix, "" for all of them) that
// is not remembered yet, so the paths there cost no reading when they are first asked for.
// Returns the resource path of every file there; the folder is walked once until Forget.
const std::vector<std::string>& ReadAhead(std::string_view folder);
// The error line of a path whose file was read and refused; empty when it was read whole, is
// missing or was not read yet.
std::string Refusal(std::string_view path);
// Drops every remembered file, miss and folder read ahead.
void Forget();
// How many template files were looked for on disk since the program began (a frame that
// raises it read files, as the first read ahead does).
uint64_t FilesRead();

// The file a path reads; empty when the path could reach outside the root (an absolute path,
// "..", "." or an empty segment, a backslash or a character outside [A-Za-z0-9 _.-]).
std::string FileOf(std::string_view path);
}  // namespace TemplateFiles
