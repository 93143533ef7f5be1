// Builds TForm1 over a fake platform, scripted dialogs, a fake tray, a fake
// clock and a temporary data file. Tests prepare the parts (data file,
// platform fields, clock, dialog answers), then call Create().
#pragma once

#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "app/form.h"
#include "platform/fake/fake_platform.h"
#include "support/fake_clock.h"
#include "support/fake_tray_host.h"
#include "support/find_control.h"
#include "support/scripted_dialogs.h"
#include "support/temp_data_dir.h"

class FormFixture : public ::testing::Test {
protected:
    FormFixture();
    ~FormFixture() override;

    /// Constructs the window (start-up runs). Call once per test.
    TForm1& Create();
    /// Destroys the window without running its shutdown.
    void Destroy() { Form.reset(); }

    /// The stored text of a key, read from the data file as it is now;
    /// kAbsent when the key is not there.
    std::string Stored(const std::string& section, const std::string& key) const;
    static constexpr const char* kAbsent = "<absent>";

    /// A control of the window by object name; fails the test when missing.
    template <class T> T* Find(const char* objectName) {
        return gui_test::Find<T>(*Form, objectName);
    }
    template <class T> static T* Find(const QObject& root, const char* objectName) {
        return gui_test::Find<T>(root, objectName);
    }

    TempDataDir Data;
    FakePlatform Platform;
    ScriptedDialogs Dialogs;
    FakeTrayHost Tray;
    FakeClock Clock;
    std::unique_ptr<TForm1> Form;
};
