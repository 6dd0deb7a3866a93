#pragma once
// The names of the steps undo and redo show, and the scope that makes one command one step.

#include "editor/Editor.h"

namespace sorine {

namespace steps {
inline constexpr const char* kNodeLaid = "ノードの追加";
inline constexpr const char* kNodeMoved = "ノードの移動";
inline constexpr const char* kHandleMoved = "ハンドルの移動";
inline constexpr const char* kCurveAdded = "追加決定";
inline constexpr const char* kCurveDropped = "追加キャンセル";
inline constexpr const char* kEditMode = "選択・編集モード";
inline constexpr const char* kPointEdit = "ポイント編集";
inline constexpr const char* kOpen = "開く";
inline constexpr const char* kCanvasSize = "新規作成・サイズ変更";
inline constexpr const char* kShapeDeleted = "削除";
inline constexpr const char* kShapeCut = "切り取り";
inline constexpr const char* kShapePasted = "張り付け";
}  // namespace steps

// The command run within this scope is one step of `history` named `name` (if it changes what
// a step of `parts` keeps), however it ends: a refusal, an error and a lack of memory included. A
// release ends the step its press began (`Begins::UnlessOpen`).
class StepScope {
 public:
  enum class Begins { Now, UnlessOpen };
  StepScope(History& history, const EditorParts& parts, const char* name, bool bufferCounts = true,
            Begins begins = Begins::Now)
      : history_(history), parts_(parts), name_(name), bufferCounts_(bufferCounts) {
    if (begins == Begins::Now || !history.open()) history.begin(parts);
  }
  ~StepScope() {
    try {
      history_.finish(parts_, name_, bufferCounts_);
    } catch (...) {
      history_.clear();  // no memory to keep the step: the history cannot go on exactly
    }
  }
  StepScope(const StepScope&) = delete;
  StepScope& operator=(const StepScope&) = delete;

 private:
  History& history_;
  const EditorParts& parts_;
  const char* name_;
  bool bufferCounts_;
};

}  // namespace sorine
