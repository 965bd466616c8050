/*
 * Resolves a named template on first use and keeps the result in a Link that copies of the handle
 * share, so whichever copy asks first fills it in for the others. A null link means no template.
 * Resolution runs either at once through get(), or in steps through Prefetch() and then repeated
 * FinishPrefetch() calls.
 */
#include "platform/content/lazy_template.h"

#include "platform/content/content.h"

namespace platform {

struct LazyTemplate::Link {
  Content* content = nullptr;
  std::string name, file, field;
  const ObjectTemplate* resolved = nullptr;
};

LazyTemplate::LazyTemplate(const ObjectTemplate* t) {
  if (!t) return;
  link_ = std::make_shared<Link>();
  link_->resolved = t;
}

LazyTemplate::LazyTemplate(Content& content, std::string name, std::string file, std::string field)
    : link_(std::make_shared<Link>(Link{&content, std::move(name), std::move(file), std::move(field), nullptr})) {}

const ObjectTemplate* LazyTemplate::get() const {
  if (!link_) return nullptr;
  if (!link_->resolved) link_->resolved = link_->content->TemplateNamedIn(link_->name, link_->file, link_->field);
  return link_->resolved;
}

bool LazyTemplate::empty() const { return !link_; }

bool LazyTemplate::resolved() const { return !link_ || link_->resolved; }

std::string LazyTemplate::name() const {
  if (!link_) return {};
  // A link made from a pointer has no content and an empty stored name, so the template is asked
  // for its own.
  return link_->content ? link_->name : link_->resolved->name();
}

void LazyTemplate::Prefetch() const {
  if (!resolved()) link_->content->Prefetch(link_->name);
}

bool LazyTemplate::FinishPrefetch() const {
  if (resolved()) return true;
  link_->resolved = link_->content->BuildPrefetched(link_->name, link_->file, link_->field);
  return link_->resolved != nullptr;
}

}  // namespace platform
