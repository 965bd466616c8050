#pragma once
// What the game asks of the web page around it (src/backends/web/page): the browser owns the frame
// loop, the tab's visibility, the copy of the saves in IndexedDB and the place to show a fatal error.

#include <functional>
#include <string>

namespace backends {

/// Runs frame() once per animation frame of the browser until it returns false, then done() once.
/// Returns at once: the browser calls the frames after main has returned. No frame may block.
/// Unpaced (a run that draws nothing), the frames follow each other as fast as the page allows.
void RunBrowserLoop(std::function<bool()> frame, std::function<void()> done, bool unpaced);

/// Called with true when the tab is hidden (the loop stops until it shows again) and with false when
/// it is shown again, before the next frame.
void OnTabVisibility(std::function<void(bool hidden)> changed);

/// Asks the page to copy the save folder into IndexedDB; asks while a copy runs fold into one more.
void PersistSaves();

/// The browser's own name for the GPU it draws with (WebGL hides it behind "WebKit WebGL"), e.g.
/// "ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device ...))"; empty when the browser does not say.
std::string BrowserGpuName();

/// Shows the message on the page instead of the game, and stops the loop.
void ShowFatalError(const std::string& message);

/// Shows a message over the game for a while (the game goes on under it).
void ShowNotice(const std::string& message);

/// Hands a shared race's link text (what follows "#race=") to the page, which makes the link, copies
/// it where the browser lets it and shows it.
void ShowShareLink(const std::string& linkText);

/// The page plays a shared race: it offers PLAY THIS LEVEL, which opens the game on that level.
void OfferPlayLevel(int levelAsset, int levelCounter);

}  // namespace backends
