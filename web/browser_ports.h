// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the web window needs from its platform: a browser component and the window.
// A call that fails has no effect and returns: the window passes over it.
#include <string>

namespace velistra::web {

class Browser {
  public:
    virtual ~Browser() = default;
    virtual void Navigate(const std::string& adresse) = 0;  // starts loading, returns at once
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
    virtual void Refresh() = 0;
    virtual void Stop() = 0;
    virtual bool Busy() = 0;
    virtual std::string LocationName() = 0;  // title of the page on view
    virtual std::string LocationURL() = 0;   // its full address, as the browser writes it
};

class Window {
  public:
    virtual ~Window() = default;
    virtual void Show() = 0;              // shows the window as the model stands
    virtual void Redessiner_Barre() = 0;  // redraws the toolbar
    virtual int ScaleWidth() = 0;         // inner width, in twips
    virtual int ScaleHeight() = 0;        // inner height, in twips
};

}  // namespace velistra::web
