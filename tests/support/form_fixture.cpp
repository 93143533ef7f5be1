// The window fixture of the GUI tests.
#include "support/form_fixture.h"

#include "store/profile_store.h"

// Points the fake platform at the temporary data file before Create() builds the window over it.
FormFixture::FormFixture() {
    Platform.DataPath = Data.DataPath();
}

FormFixture::~FormFixture() {
    Form.reset();
}

TForm1& FormFixture::Create() {
    Form = std::make_unique<TForm1>(Platform, Dialogs, Tray, Clock);
    return *Form;
}

std::string FormFixture::Stored(const std::string& section, const std::string& key) const {
    // A new store for each call, so nothing remembered from an earlier read is returned.
    ProfileStore reader(Data.DataPath());
    reader.CurrentSection = section;
    return reader.ReadString(key, kAbsent);
}
