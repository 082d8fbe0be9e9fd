<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About QZClient</source>
        <translation>Über QZClient</translation>
    </message>
    <message>
        <source>QZClient V2.12N3</source>
        <translation>QZClient V2.12N3</translation>
    </message>
    <message>
        <source>Copyright (C) Nivrel Cartridge Works</source>
        <translation>Copyright (C) Nivrel Cartridge Works</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>GoldFingerEditDialog</name>
    <message>
        <source>Set Golden Finger</source>
        <translation>Cheatcode festlegen</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Option:</source>
        <translation>Option:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Daten:</translation>
    </message>
    <message>
        <source>Enable This Gold Finger</source>
        <translation>Diesen Cheatcode aktivieren</translation>
    </message>
    <message>
        <source>Example:</source>
        <translation>Beispiel:</translation>
    </message>
    <message>
        <source>Description:  Speed</source>
        <translation>Beschreibung:  Tempo</translation>
    </message>
    <message>
        <source>Option:       Fire Ball</source>
        <translation>Option:       Feuerball</translation>
    </message>
    <message>
        <source>Address:      12EA0</source>
        <translation>Adresse:      12EA0</translation>
    </message>
    <message>
        <source>Data:         FF,14</source>
        <translation>Daten:        FF,14</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>GoldFingerListDialog</name>
    <message>
        <source>Set Gold Finger</source>
        <translation>Cheatcodes</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Enable All</source>
        <translation>Alle aktivieren</translation>
    </message>
    <message>
        <source>Disable All</source>
        <translation>Alle deaktivieren</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Author :</source>
        <translation>Autor:</translation>
    </message>
</context>
<context>
    <name>MainFrame</name>
    <message>
        <source>%1:%2 left</source>
        <translation>noch %1:%2</translation>
    </message>
    <message>
        <source>On a writer: %1:%2</source>
        <translation>Auf einem Writer: %1:%2</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;Rom Operation</source>
        <translation>&amp;ROM-Operationen</translation>
    </message>
    <message>
        <source>&amp;Add Game</source>
        <translation>Spiel &amp;hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Remove Game</source>
        <translation>Spiel &amp;entfernen</translation>
    </message>
    <message>
        <source>&amp;Write All Games</source>
        <translation>Alle Spiele &amp;schreiben</translation>
    </message>
    <message>
        <source>Write &amp;Current Game</source>
        <translation>&amp;Ausgewähltes Spiel schreiben</translation>
    </message>
    <message>
        <source>&amp;Save All Games</source>
        <translation>Alle Spiele s&amp;ichern</translation>
    </message>
    <message>
        <source>Save C&amp;urrent Game</source>
        <translation>Ausgewähltes Spiel si&amp;chern</translation>
    </message>
    <message>
        <source>ROM Check</source>
        <translation>ROM-Prüfung</translation>
    </message>
    <message>
        <source>&amp;Format</source>
        <translation>&amp;Formatieren</translation>
    </message>
    <message>
        <source>&amp;SRam Operation</source>
        <translation>&amp;SRAM-Operationen</translation>
    </message>
    <message>
        <source>&amp;Backup All Sram</source>
        <translation>Gesamten SRAM &amp;sichern</translation>
    </message>
    <message>
        <source>Backup &amp;Current Sram</source>
        <translation>SRAM des &amp;ausgewählten Spiels sichern</translation>
    </message>
    <message>
        <source>&amp;Restore Sram for Current</source>
        <translation>SRAM des ausgewählten Spiels &amp;wiederherstellen</translation>
    </message>
    <message>
        <source>Battery &amp;Check</source>
        <translation>&amp;Batterieprüfung</translation>
    </message>
    <message>
        <source>Sram Check</source>
        <translation>SRAM-Prüfung</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Basic Options</source>
        <translation>&amp;Grundeinstellungen</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Sprache</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Französisch</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Chinese Simple</source>
        <translation>Chinesisch (vereinfacht)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Driver Install</source>
        <translation>&amp;Treiberinstallation</translation>
    </message>
    <message>
        <source>&amp;Upgrade</source>
        <translation>&amp;Aktualisierung</translation>
    </message>
    <message>
        <source>&amp;About QZClient...</source>
        <translation>&amp;Über QZClient...</translation>
    </message>
    <message>
        <source>&amp;Verify After Write</source>
        <translation>Nach dem Schreiben &amp;prüfen</translation>
    </message>
    <message>
        <source>&amp;Job Log...</source>
        <translation>Auftrags&amp;protokoll...</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Boot Loader</source>
        <translation>Startmenü</translation>
    </message>
    <message>
        <source>Use Boot Loader</source>
        <translation>Startmenü verwenden</translation>
    </message>
    <message>
        <source>Notice：You can only write one game to the card when you not use boot loader.</source>
        <translation>Hinweis: Ohne Startmenü kann nur ein Spiel auf die Karte geschrieben werden.</translation>
    </message>
    <message>
        <source>Saver Option</source>
        <translation>Speicheroptionen</translation>
    </message>
    <message>
        <source>Force Save Size</source>
        <translation>Speichergröße erzwingen</translation>
    </message>
    <message>
        <source>Force Size</source>
        <translation>Erzwungene Größe</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>KB</translation>
    </message>
    <message>
        <source>Check Option</source>
        <translation>Prüfoptionen</translation>
    </message>
    <message>
        <source>ROM</source>
        <translation>ROM</translation>
    </message>
    <message>
        <source>Part Check (Faster)</source>
        <translation>Teilprüfung (schneller)</translation>
    </message>
    <message>
        <source>Complete Check (Slower)</source>
        <translation>Vollständige Prüfung (langsamer)</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <source>Save ROM Check File</source>
        <translation>ROM-Prüfdatei speichern</translation>
    </message>
    <message>
        <source>Save Sram Check File</source>
        <translation>SRAM-Prüfdatei speichern</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>ROM Database</source>
        <translation>ROM-Datenbank</translation>
    </message>
    <message>
        <source>None: the files are not checked</source>
        <translation>Keine: die Dateien werden nicht geprüft</translation>
    </message>
    <message>
        <source>A ROM database in the Logiqx XML format (.dat): each file of the list is checked against it</source>
        <translation>Eine ROM-Datenbank im Logiqx-XML-Format (.dat): jede Datei der Liste wird mit ihr verglichen</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
</context>
<context>
    <name>TypedWordRing</name>
    <message>
        <source>QZClient was written by the QZ writer team.</source>
        <translation>QZClient wurde vom Team des QZ-Writers geschrieben.</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Copyright (C) Nivrel Cartridge Works. All rights reserved.</source>
        <translation>Copyright (C) Nivrel Cartridge Works. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
</context>
<context>
    <name>qz::app::GoldFingerListDialog</name>
    <message>
        <source>The cheats could not be exported.</source>
        <translation>Die Cheatcodes konnten nicht exportiert werden.</translation>
    </message>
</context>
<context>
    <name>qz::app::MainFrame</name>
    <message>
        <source>Toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>The time this job takes on a real writer, as the simulated writer models it</source>
        <translation>Die Dauer dieses Auftrags auf einem echten Writer, wie der simulierte Writer sie nachbildet</translation>
    </message>
</context>
<context>
    <name>qz::app::QtHost</name>
    <message>
        <source>(virtual writer: the cartridge was taken out and put back)</source>
        <translation>(virtueller Writer: Die Karte wurde entnommen und wieder eingesteckt)</translation>
    </message>
</context>
<context>
    <name>qz::app::VirtualWriterMenu</name>
    <message>
        <source>&amp;Virtual Writer</source>
        <translation>&amp;Virtueller Writer</translation>
    </message>
    <message>
        <source>&amp;Insert Cartridge</source>
        <translation>Karte &amp;einstecken</translation>
    </message>
    <message>
        <source>&amp;Remove Cartridge</source>
        <translation>Karte &amp;entnehmen</translation>
    </message>
    <message>
        <source>&amp;Dead Battery</source>
        <translation>&amp;Leere Batterie</translation>
    </message>
    <message>
        <source>&amp;Unplug Writer</source>
        <translation>Writer &amp;abziehen</translation>
    </message>
    <message>
        <source>&amp;Export Image...</source>
        <translation>Abbild e&amp;xportieren...</translation>
    </message>
    <message>
        <source>The cartridge was saved to %1: a GBA emulator runs it.</source>
        <translation>Die Karte wurde in %1 gespeichert: Ein GBA-Emulator kann sie ausführen.</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Erfolg</translation>
    </message>
</context>
<context>
    <name>qz::resources</name>
    <message>
        <source>Add game files to the list
Add Game
Add</source>
        <translation>Spieldateien zur Liste hinzufügen
Spiel hinzufügen
Hinzufügen</translation>
    </message>
    <message>
        <source>Write the new games of the list to the cartridge
Write All Games
Write All</source>
        <translation>Die neuen Spiele der Liste auf die Karte schreiben
Alle Spiele schreiben
Alle schreiben</translation>
    </message>
    <message>
        <source>Remove the selected games from the list
Remove Game
Remove</source>
        <translation>Die ausgewählten Spiele aus der Liste entfernen
Spiel entfernen
Entfernen</translation>
    </message>
    <message>
        <source>Write the selected game to the cartridge
Write Current Game</source>
        <translation>Das ausgewählte Spiel auf die Karte schreiben
Ausgewähltes Spiel schreiben</translation>
    </message>
    <message>
        <source>Save every game of the cartridge into files
Save All Games</source>
        <translation>Jedes Spiel der Karte in eine Datei speichern
Alle Spiele sichern</translation>
    </message>
    <message>
        <source>Read the selected game back from the cartridge into a file
Save Current Game</source>
        <translation>Das ausgewählte Spiel von der Karte in eine Datei zurücklesen
Ausgewähltes Spiel sichern</translation>
    </message>
    <message>
        <source>Back up the whole save RAM into a file
Backup All Sram</source>
        <translation>Den gesamten Speicher-RAM in eine Datei sichern
Gesamten SRAM sichern</translation>
    </message>
    <message>
        <source>Back up the selected game&apos;s save into a file
Backup Current Sram</source>
        <translation>Den Spielstand des ausgewählten Spiels in eine Datei sichern
SRAM des Spiels sichern</translation>
    </message>
    <message>
        <source>Check that the save RAM keeps its content while the cartridge is out
Battery Check</source>
        <translation>Prüfen, ob der Speicher-RAM seinen Inhalt behält, während die Karte entnommen ist
Batterieprüfung</translation>
    </message>
    <message>
        <source>Let this computer&apos;s users use the writer
Driver Install</source>
        <translation>Den Benutzern dieses Computers den Writer zugänglich machen
Treiberinstallation</translation>
    </message>
    <message>
        <source>Open the home page to look for a newer version
Upgrade</source>
        <translation>Die Homepage öffnen, um nach einer neueren Version zu suchen
Aktualisierung</translation>
    </message>
    <message>
        <source>Restore the selected game&apos;s save from a file
Restore Sram for Current</source>
        <translation>Den Spielstand des ausgewählten Spiels aus einer Datei wiederherstellen
SRAM des Spiels wiederherstellen</translation>
    </message>
    <message>
        <source>Change the boot loader and save options
Basic Options</source>
        <translation>Startmenü- und Speicheroptionen ändern
Grundeinstellungen</translation>
    </message>
    <message>
        <source>Set language to default.
Default</source>
        <translation>Standardsprache einstellen.
Standard</translation>
    </message>
    <message>
        <source>Set language to English
English</source>
        <translation>Sprache auf Englisch umstellen
Englisch</translation>
    </message>
    <message>
        <source>Set language to French
French</source>
        <translation>Sprache auf Französisch umstellen
Französisch</translation>
    </message>
    <message>
        <source>Set language to German.
German</source>
        <translation>Sprache auf Deutsch umstellen.
Deutsch</translation>
    </message>
    <message>
        <source>Set language to Chinese simple.
Chinese Simple</source>
        <translation>Sprache auf vereinfachtes Chinesisch umstellen.
Chinesisch (vereinfacht)</translation>
    </message>
    <message>
        <source>Write a pattern into the save RAM and read it back
Sram Check</source>
        <translation>Ein Muster in den Speicher-RAM schreiben und zurücklesen
SRAM-Prüfung</translation>
    </message>
    <message>
        <source>Fill the flash with a pattern and read it back (destroys the games)
ROM Check</source>
        <translation>Den Flash mit einem Muster füllen und zurücklesen (löscht die Spiele)
ROM-Prüfung</translation>
    </message>
    <message>
        <source>Erase the cartridge&apos;s directory (destroys the games)
Format</source>
        <translation>Das Verzeichnis der Karte löschen (löscht die Spiele)
Formatieren</translation>
    </message>
    <message>
        <source>Check current card status
Status
Status</source>
        <translation>Aktuellen Kartenstatus prüfen
Status
Status</translation>
    </message>
    <message>
        <source>Put the virtual writer&apos;s cartridge in
Insert Cartridge</source>
        <translation>Die Karte des virtuellen Writers einstecken
Karte einstecken</translation>
    </message>
    <message>
        <source>Take the virtual writer&apos;s cartridge out
Remove Cartridge</source>
        <translation>Die Karte des virtuellen Writers entnehmen
Karte entnehmen</translation>
    </message>
    <message>
        <source>The save RAM is lost when the cartridge is taken out
Dead Battery</source>
        <translation>Der Speicher-RAM geht verloren, wenn die Karte entnommen wird
Leere Batterie</translation>
    </message>
    <message>
        <source>Save the cartridge&apos;s flash as one image an emulator can run
Export Image</source>
        <translation>Den Flash der Karte als ein Abbild speichern, das ein Emulator ausführen kann
Abbild exportieren</translation>
    </message>
    <message>
        <source>Take the writer away, as if its cable were pulled
Unplug Writer</source>
        <translation>Den Writer entfernen, als wäre sein Kabel gezogen
Writer abziehen</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation>Programminformationen, Versionsnummer und Copyright anzeigen
Über</translation>
    </message>
    <message>
        <source>Driver install successful.</source>
        <translation>Der Treiber wurde erfolgreich installiert.</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Erfolg</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>No QZWriter found, please confirm you have pluged it in.</source>
        <translation>Kein QZWriter gefunden. Bitte prüfen Sie, ob er angeschlossen ist.</translation>
    </message>
    <message>
        <source>File %s not found.</source>
        <translation>Datei %s nicht gefunden.</translation>
    </message>
    <message>
        <source>Unknown error, return code is  %.8x.</source>
        <translation>Unbekannter Fehler, Rückgabewert %.8x.</translation>
    </message>
    <message>
        <source>Program can&apos;t support current OS</source>
        <translation>Das Programm unterstützt dieses Betriebssystem nicht</translation>
    </message>
    <message>
        <source>This operation will delete all driver for QZCard, do you wan&apos;t to continue?</source>
        <translation>Dieser Vorgang löscht alle Treiber für die QZCard. Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>ROM Name</source>
        <translation>ROM-Name</translation>
    </message>
    <message>
        <source>ROM Size</source>
        <translation>ROM-Größe</translation>
    </message>
    <message>
        <source>Saver Size</source>
        <translation>Speichergröße</translation>
    </message>
    <message>
        <source>Golden Finger</source>
        <translation>Cheatcodes</translation>
    </message>
    <message>
        <source>GBA ROM (*.gba)|*.gba|GBA BIN (*.bin)|*.bin|Zip Files (*.zip)|*.zip|All Supported  Files (*.gba, *.bin,*.zip)|*.gba;*.bin;*.zip|All Files (*.*)|*.*||</source>
        <translation>GBA-ROM (*.gba)|*.gba|GBA-BIN (*.bin)|*.bin|Zip-Dateien (*.zip)|*.zip|Alle unterstützten Dateien (*.gba, *.bin,*.zip)|*.gba;*.bin;*.zip|Alle Dateien (*.*)|*.*||</translation>
    </message>
    <message>
        <source>QZ Save File(*.qzf)|*.qzf|MV Save File(*.mvf)|*.mvf|Emulator Save File(*.sav)|*.sav|All Supported  Files (*.qzf, *.mvf,*.sav)|*.qzf;*.mvf;*.sav|All Files (*.*)|*.*||</source>
        <translation>QZ-Spielstand (*.qzf)|*.qzf|MV-Spielstand (*.mvf)|*.mvf|Emulator-Spielstand (*.sav)|*.sav|Alle unterstützten Dateien (*.qzf, *.mvf,*.sav)|*.qzf;*.mvf;*.sav|Alle Dateien (*.*)|*.*||</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigung</translation>
    </message>
    <message>
        <source>This card has no room to write the following file:
</source>
        <translation>Auf der Karte ist kein Platz für die folgende Datei:
</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <source>Part Enabled</source>
        <translation>Teilweise aktiviert</translation>
    </message>
    <message>
        <source>All Enabled</source>
        <translation>Alle aktiviert</translation>
    </message>
    <message>
        <source>No Golden Finger</source>
        <translation>Keine Cheats</translation>
    </message>
    <message>
        <source>Can&apos;t Support</source>
        <translation>Nicht möglich</translation>
    </message>
    <message>
        <source>No QZWriter found</source>
        <translation>Kein QZWriter gefunden</translation>
    </message>
    <message>
        <source>No QZ cart found</source>
        <translation>Keine QZ-Karte gefunden</translation>
    </message>
    <message>
        <source>Found QZ cart (Size : %.2fMB), RomSize remain: %.2fMB, SaverSize remain: %.0fKB</source>
        <translation>QZ-Karte gefunden (Größe: %.2f MBit), ROM frei: %.2f MBit, Speicher frei: %.0f KBit</translation>
    </message>
    <message>
        <source>Current read progress : %.2f%% [%.2fM / %.2fM]</source>
        <translation>Lesefortschritt: %.2f%% [%.2fM / %.2fM]</translation>
    </message>
    <message>
        <source>Current erase progress : %.2f%% [%.2fM / %.2fM]</source>
        <translation>Löschfortschritt: %.2f%% [%.2fM / %.2fM]</translation>
    </message>
    <message>
        <source>Current write progress : %.2f%% [%.2fM / %.2fM]</source>
        <translation>Schreibfortschritt: %.2f%% [%.2fM / %.2fM]</translation>
    </message>
    <message>
        <source>SRAM backup : %.2f%% [%.2fM / %.2fM]</source>
        <translation>SRAM-Sicherung: %.2f%% [%.2fM / %.2fM]</translation>
    </message>
    <message>
        <source>SRAM restore progress : %.2f%% [%.2fM / %.2fM]</source>
        <translation>SRAM-Wiederherstellung: %.2f%% [%.2fM / %.2fM]</translation>
    </message>
    <message>
        <source>SRAM verify progress : %.2f%%</source>
        <translation>SRAM-Prüfung: %.2f%%</translation>
    </message>
    <message>
        <source>Battery check progress : %.2f%% [%.2fM / %.2fM]</source>
        <translation>Batterieprüfung: %.2f%% [%.2fM / %.2fM]</translation>
    </message>
    <message>
        <source>     File : </source>
        <translation>     Datei: </translation>
    </message>
    <message>
        <source>     Game : </source>
        <translation>     Spiel: </translation>
    </message>
    <message>
        <source>        File :</source>
        <translation>        Datei:</translation>
    </message>
    <message>
        <source>%lu sec</source>
        <translation>%lu s</translation>
    </message>
    <message>
        <source>Please remove cartridge, and insert after a while.</source>
        <translation>Bitte entnehmen Sie die Karte und stecken Sie sie nach einer Weile wieder ein.</translation>
    </message>
    <message>
        <source>Battery Check</source>
        <translation>Batterieprüfung</translation>
    </message>
    <message>
        <source>QZ Rom Checker</source>
        <translation>QZ-ROM-Prüfer</translation>
    </message>
    <message>
        <source>QZ Boot Loader</source>
        <translation>QZ-Startmenü</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>This operation will destroy all roms, do you want to continue?</source>
        <translation>Dieser Vorgang löscht alle ROMs. Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>This operation will destroy all saver, do you want to continue?</source>
        <translation>Dieser Vorgang löscht alle Spielstände. Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>ROM verify successfully.</source>
        <translation>ROM erfolgreich geprüft.</translation>
    </message>
    <message>
        <source>ROM verify failed. Failed block is %d.</source>
        <translation>ROM-Prüfung fehlgeschlagen. Fehlerhafter Block: %d.</translation>
    </message>
    <message>
        <source>Sram verify successfully.</source>
        <translation>SRAM erfolgreich geprüft.</translation>
    </message>
    <message>
        <source>Sram verify failed. Failed block is %d.</source>
        <translation>SRAM-Prüfung fehlgeschlagen. Fehlerhafter Block: %d.</translation>
    </message>
    <message>
        <source>Battery checked successful.</source>
        <translation>Batterie erfolgreich geprüft.</translation>
    </message>
    <message>
        <source>Check battery failed, failed at block %d.</source>
        <translation>Batterieprüfung fehlgeschlagen bei Block %d.</translation>
    </message>
    <message>
        <source>No rom was selected.</source>
        <translation>Es wurde keine ROM ausgewählt.</translation>
    </message>
    <message>
        <source>File %s can&apos;t open。</source>
        <translation>Datei %s kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Total game size is larger than card size.
Program may write corrupted games.
Still continue?</source>
        <translation>Die Gesamtgröße der Spiele übersteigt die Kartengröße.
Das Programm schreibt möglicherweise beschädigte Spiele.
Trotzdem fortfahren?</translation>
    </message>
    <message>
        <source>Can&apos;t open file %s, GetLastError() return %.8x.</source>
        <translation>Datei %s kann nicht geöffnet werden, GetLastError() liefert %.8x.</translation>
    </message>
    <message>
        <source>Cannot write %s: the folder %s does not exist or cannot be written.</source>
        <translation>%s kann nicht geschrieben werden: Der Ordner %s existiert nicht oder ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>The save file %s holds %llu bytes, but the game&apos;s save area holds %llu: the last %llu bytes would be dropped.
Restore the first %llu bytes?</source>
        <translation>Die Spielstanddatei %s enthält %llu Byte, der Speicherbereich des Spiels fasst aber nur %llu: Die letzten %llu Byte würden verworfen.
Die ersten %llu Byte wiederherstellen?</translation>
    </message>
    <message>
        <source>The save file %s is empty: nothing to restore.</source>
        <translation>Die Spielstanddatei %s ist leer: Es gibt nichts wiederherzustellen.</translation>
    </message>
    <message>
        <source>%s has no save area.</source>
        <translation>%s hat keinen Speicherbereich.</translation>
    </message>
    <message>
        <source>The writer was lost while restoring %s.</source>
        <translation>Der Writer ging beim Wiederherstellen von %s verloren.</translation>
    </message>
    <message>
        <source>The recovery file %s of a write that was cut off was not used: %s. Delete it to write to this writer again.</source>
        <translation>Die Wiederherstellungsdatei %s eines abgebrochenen Schreibvorgangs wurde nicht verwendet: %s. Löschen Sie sie, um wieder mit diesem Writer zu schreiben.</translation>
    </message>
    <message>
        <source>A write to the cartridge in this writer was cut off; %s holds the start of its erase block at %s, but the cartridge in the writer now does not match it, so nothing was restored. Put that cartridge back to restore it, or delete the file to give it up.</source>
        <translation>Ein Schreibvorgang auf die Karte in diesem Writer wurde abgebrochen; %s enthält den Anfang ihres Löschblocks bei %s, aber die Karte im Writer passt nicht dazu, daher wurde nichts wiederhergestellt. Stecken Sie diese Karte wieder ein, um sie wiederherzustellen, oder löschen Sie die Datei, um darauf zu verzichten.</translation>
    </message>
    <message>
        <source>The writer was lost while restoring the erase block at %s from %s; the restore is tried again when the writer is next connected.</source>
        <translation>Der Writer ging beim Wiederherstellen des Löschblocks bei %s aus %s verloren; die Wiederherstellung wird beim nächsten Anschließen des Writers erneut versucht.</translation>
    </message>
    <message>
        <source>The erase block at %s did not read back as restored from %s; the file is kept and the restore is tried again when the writer is next connected.</source>
        <translation>Der Löschblock bei %s wurde nach der Wiederherstellung aus %s nicht korrekt zurückgelesen; die Datei bleibt erhalten und die Wiederherstellung wird beim nächsten Anschließen des Writers erneut versucht.</translation>
    </message>
    <message>
        <source>%s. Delete it by hand.</source>
        <translation>%s. Löschen Sie sie von Hand.</translation>
    </message>
    <message>
        <source>A write to this cartridge was cut off before it ended; the erase block at %s was restored from %s as it was before that write. The games already on the cartridge are whole; the games of that write are not on it.</source>
        <translation>Ein Schreibvorgang auf diese Karte wurde vor dem Ende abgebrochen; der Löschblock bei %s wurde aus %s so wiederhergestellt, wie er vor diesem Schreibvorgang war. Die Spiele, die bereits auf der Karte waren, sind vollständig; die Spiele dieses Schreibvorgangs sind nicht auf der Karte.</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>Option</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Set GoldFinger for %s</source>
        <translation>Cheatcodes für %s</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Inaktiv</translation>
    </message>
    <message>
        <source>Gold Finger File(*.gff, *.txt)|*.gf;*.txt|All Files (*.*)|*.*||</source>
        <translation>Cheatcode-Datei (*.gff, *.txt)|*.gf;*.txt|Alle Dateien (*.*)|*.*||</translation>
    </message>
    <message>
        <source>Read the games back after writing them and compare them with what was sent
Verify After Write</source>
        <translation>Die Spiele nach dem Schreiben zurücklesen und mit dem Gesendeten vergleichen
Nach dem Schreiben prüfen</translation>
    </message>
    <message>
        <source>Verify failed: %s does not read back as it was written (first difference at 0x%06X). The games after it were not written. The cartridge&apos;s flash may be worn or faulty: ROM Check tests it.</source>
        <translation>Prüfung fehlgeschlagen: %s liest sich nicht so zurück, wie es geschrieben wurde (erster Unterschied bei 0x%06X). Die Spiele danach wurden nicht geschrieben. Der Flash-Speicher der Karte ist vielleicht abgenutzt oder defekt: die ROM-Prüfung testet ihn.</translation>
    </message>
    <message>
        <source>The command was stopped by an unexpected error: %s

The manager goes on; what the command had not done yet was not done.</source>
        <translation>Der Befehl wurde durch einen unerwarteten Fehler abgebrochen: %s

Das Programm läuft weiter; was der Befehl noch nicht getan hatte, wurde nicht getan.</translation>
    </message>
    <message>
        <source>an error of unknown kind</source>
        <translation>ein Fehler unbekannter Art</translation>
    </message>
    <message>
        <source>The cheat codes could not be saved: %s

The changes stay with the game while it is in the list and are lost when it leaves the list.</source>
        <translation>Die Cheatcodes konnten nicht gespeichert werden: %s

Die Änderungen bleiben beim Spiel, solange es in der Liste steht, und gehen verloren, wenn es die Liste verlässt.</translation>
    </message>
    <message>
        <source>The settings file %s was damaged (%s). It was kept as %s, and the manager starts with the default settings.</source>
        <translation>Die Einstellungsdatei %s war beschädigt (%s). Sie wurde als %s aufbewahrt, und das Programm startet mit den Standardeinstellungen.</translation>
    </message>
    <message>
        <source>The settings file %s is damaged (%s) and could not be set aside (%s). The manager starts with the default settings and cannot save them until the file is removed.</source>
        <translation>Die Einstellungsdatei %s ist beschädigt (%s) und konnte nicht beiseitegelegt werden (%s). Das Programm startet mit den Standardeinstellungen und kann sie nicht speichern, bis die Datei entfernt ist.</translation>
    </message>
    <message>
        <source>The settings could not be read: %s

The manager starts with the default settings.</source>
        <translation>Die Einstellungen konnten nicht gelesen werden: %s

Das Programm startet mit den Standardeinstellungen.</translation>
    </message>
    <message>
        <source>The settings could not be saved: %s

Changes made now are lost when the manager closes.</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden: %s

Jetzt vorgenommene Änderungen gehen beim Schließen des Programms verloren.</translation>
    </message>
    <message>
        <source>No writer is connected, so these files were not added to the list:</source>
        <translation>Es ist kein Writer angeschlossen, daher wurden diese Dateien nicht zur Liste hinzugefügt:</translation>
    </message>
    <message>
        <source>The writer holds no cartridge, so these files were not added to the list:</source>
        <translation>Im Writer steckt keine Karte, daher wurden diese Dateien nicht zur Liste hinzugefügt:</translation>
    </message>
    <message>
        <source>No writer is attached. Make a virtual writer with a simulated 32 MB cartridge in %s, so that every command can be tried without hardware?

A real writer plugged in later is used instead of it.</source>
        <translation>Es ist kein Writer angeschlossen. Einen virtuellen Writer mit einer simulierten 32-MB-Karte in %s anlegen, damit sich jeder Befehl ohne Hardware ausprobieren lässt?

Ein später angeschlossener echter Writer wird stattdessen verwendet.</translation>
    </message>
    <message>
        <source>The virtual writer could not be made in %s: %s</source>
        <translation>Der virtuelle Writer konnte in %s nicht angelegt werden: %s</translation>
    </message>
    <message>
        <source>The cartridge holds a game written without the boot loader: no game can be added behind it. Format the cartridge first, or write one game alone without the boot loader.</source>
        <translation>Die Karte enthält ein Spiel, das ohne Bootloader geschrieben wurde: Dahinter kann kein Spiel angefügt werden. Formatieren Sie zuerst die Karte, oder schreiben Sie ein einzelnes Spiel ohne Bootloader.</translation>
    </message>
    <message>
        <source>Nothing was written: the recovery file that keeps the games on the cartridge safe while games are appended could not be written (%s).</source>
        <translation>Es wurde nichts geschrieben: Die Wiederherstellungsdatei, die die Spiele auf der Karte beim Anfügen schützt, konnte nicht geschrieben werden (%s).</translation>
    </message>
    <message>
        <source>Nothing was written: a write that was cut off is not yet undone (see the message before this one).</source>
        <translation>Es wurde nichts geschrieben: Ein abgebrochener Schreibvorgang ist noch nicht rückgängig gemacht (siehe die vorige Meldung).</translation>
    </message>
    <message>
        <source>%s is not a GBA image (its header has neither the GBA logo nor the fixed byte 0x96 at 0xB2); it was not written.</source>
        <translation>%s ist kein GBA-Image (sein Header hat weder das GBA-Logo noch das feste Byte 0x96 bei 0xB2); es wurde nicht geschrieben.</translation>
    </message>
    <message>
        <source>The writer was lost during the write.</source>
        <translation>Die Verbindung zum Writer ging während des Schreibens verloren.</translation>
    </message>
    <message>
        <source>%s was not written.</source>
        <translation>%s wurde nicht geschrieben.</translation>
    </message>
    <message>
        <source>The games already on the cartridge are put back as they were when the writer is next connected.</source>
        <translation>Die Spiele, die schon auf der Karte waren, werden beim nächsten Verbinden des Writers wiederhergestellt.</translation>
    </message>
    <message>
        <source>The recovery file could not be removed (%s). Delete it before the writer is next used, or the games just written are taken off the cartridge again.</source>
        <translation>Die Wiederherstellungsdatei konnte nicht entfernt werden (%s). Löschen Sie sie vor der nächsten Verwendung des Writers, sonst werden die eben geschriebenen Spiele wieder von der Karte entfernt.</translation>
    </message>
    <message>
        <source>There was no room left on the cartridge for %s (its flash, its save RAM or the boot loader menu is full); it was not written.</source>
        <translation>Auf der Karte war kein Platz mehr für %s (Flash, Speicher-RAM oder Bootloader-Menü ist voll); es wurde nicht geschrieben.</translation>
    </message>
    <message>
        <source>%s: the header lacked the GBA logo, which was put in place (the menu finds games by it).</source>
        <translation>%s: Dem Header fehlte das GBA-Logo; es wurde eingesetzt (das Menü findet Spiele daran).</translation>
    </message>
    <message>
        <source>The file %s does not exist.</source>
        <translation>Die Datei %s existiert nicht.</translation>
    </message>
    <message>
        <source>The file %s is not a GBA image: its header has neither the GBA logo nor the fixed byte 0x96 at 0xB2.</source>
        <translation>Die Datei %s ist kein GBA-Image: Ihr Header hat weder das GBA-Logo noch das feste Byte 0x96 bei 0xB2.</translation>
    </message>
    <message>
        <source>%s: with it the games would take more than the %u MB of flash a write can use.</source>
        <translation>%s: Damit bräuchten die Spiele mehr als die %u MB Flash, die ein Schreibvorgang nutzen kann.</translation>
    </message>
    <message>
        <source>The save RAM has no room for the save area of %s: its %u units of 16 KB would end at unit %u, past the %u units (256 KB) the save RAM holds.</source>
        <translation>Im Speicher-RAM ist kein Platz für den Speicherbereich von %s: Seine %u Einheiten zu 16 KB würden bei Einheit %u enden, hinter den %u Einheiten (256 KB) des Speicher-RAMs.</translation>
    </message>
    <message>
        <source>The boot loader menu has no room for %s: it lists at most %u games.</source>
        <translation>Im Bootloader-Menü ist kein Platz für %s: Es listet höchstens %u Spiele.</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>%s is not on the cartridge: it is a file still to be written. Only a game on the cartridge can be read back or have its save backed up or restored; nothing was transferred.</source>
        <translation>%s ist nicht auf der Karte: Es ist eine Datei, die noch geschrieben werden muss. Nur ein Spiel auf der Karte kann zurückgelesen oder sein Spielstand gesichert oder wiederhergestellt werden; es wurde nichts übertragen.</translation>
    </message>
    <message>
        <source>Backup and restore work on games on the cartridge; this row is a file not yet written.</source>
        <translation>Sichern und Wiederherstellen gelten für Spiele auf der Karte; diese Zeile ist eine noch nicht geschriebene Datei.</translation>
    </message>
    <message>
        <source>The writer was lost while reading from the cartridge; %s was left as it was.</source>
        <translation>Der Writer ging beim Lesen von der Karte verloren; %s blieb unverändert.</translation>
    </message>
    <message>
        <source>The writer was lost while reading from the cartridge; %s was not written.</source>
        <translation>Der Writer ging beim Lesen von der Karte verloren; %s wurde nicht geschrieben.</translation>
    </message>
    <message>
        <source>The directory entry of %s is damaged: it claims %u bytes from 0x%06X, past the end of the %u-byte flash. Nothing was read or written.</source>
        <translation>Der Verzeichniseintrag von %s ist beschädigt: Er gibt %u Byte ab 0x%06X an, über das Ende des Flash-Speichers von %u Byte hinaus. Es wurde nichts gelesen oder geschrieben.</translation>
    </message>
    <message>
        <source>The directory entry of %s is damaged: its save area (units %u to %u) runs past the end of the %u-byte save RAM. Nothing was read or written.</source>
        <translation>Der Verzeichniseintrag von %s ist beschädigt: Sein Speicherbereich (Einheiten %u bis %u) reicht über das Ende des Spielstandspeichers von %u Byte hinaus. Es wurde nichts gelesen oder geschrieben.</translation>
    </message>
    <message>
        <source>This game&apos;s directory entry is damaged: it claims more than the cartridge holds.</source>
        <translation>Der Verzeichniseintrag dieses Spiels ist beschädigt: Er gibt mehr an, als die Karte fasst.</translation>
    </message>
    <message>
        <source>The cartridge&apos;s flash did not report ready within 10 seconds: the job was stopped there and did not finish. Check that the cartridge sits firmly in the writer; ROM Check tests its flash.</source>
        <translation>Der Flash-Speicher der Karte meldete sich nicht innerhalb von 10 Sekunden bereit: Der Vorgang wurde dort abgebrochen und nicht beendet. Prüfen Sie, ob die Karte fest im Writer sitzt; die ROM-Prüfung testet ihren Flash-Speicher.</translation>
    </message>
    <message>
        <source>A write to a cartridge in this writer was cut off; %s holds the start of its erase block at %s. The cartridge in the writer is blank there, as any blank cartridge is, so it cannot be told whether it is that cartridge. Put the block back onto this cartridge? Answer No if it is another one: nothing is written and the file is kept.</source>
        <translation>Ein Schreibvorgang auf eine Karte in diesem Writer wurde abgebrochen; %s enthält den Anfang ihres Löschblocks bei %s. Die Karte im Writer ist dort leer, wie jede leere Karte, daher lässt sich nicht erkennen, ob es diese Karte ist. Den Block auf diese Karte zurückschreiben? Antworten Sie mit Nein, wenn es eine andere ist: dann wird nichts geschrieben und die Datei bleibt erhalten.</translation>
    </message>
    <message>
        <source>The rules file %s cannot be used: %s.</source>
        <translation>Die Regeldatei %s kann nicht verwendet werden: %s.</translation>
    </message>
    <message>
        <source>it ends inside its header</source>
        <translation>sie endet mitten in ihrem Header</translation>
    </message>
    <message>
        <source>its header goes on behind its checksum</source>
        <translation>ihr Header geht hinter ihrer Prüfsumme weiter</translation>
    </message>
    <message>
        <source>it was written by an older version of this program, whose files do not say enough to restore a block safely</source>
        <translation>sie wurde von einer älteren Version dieses Programms geschrieben, deren Dateien nicht genug angeben, um einen Block sicher wiederherzustellen</translation>
    </message>
    <message>
        <source>it is not a recovery file of this program</source>
        <translation>sie ist keine Wiederherstellungsdatei dieses Programms</translation>
    </message>
    <message>
        <source>its header lacks a line or holds a bad number</source>
        <translation>ihrem Header fehlt eine Zeile, oder er enthält eine ungültige Zahl</translation>
    </message>
    <message>
        <source>its header holds a line of no recovery file</source>
        <translation>ihr Header enthält eine Zeile, die in keine Wiederherstellungsdatei gehört</translation>
    </message>
    <message>
        <source>it does not match its checksum</source>
        <translation>sie passt nicht zu ihrer Prüfsumme</translation>
    </message>
    <message>
        <source>its block address or length is impossible</source>
        <translation>ihre Blockadresse oder Länge ist unmöglich</translation>
    </message>
    <message>
        <source>it does not hold the bytes its header names</source>
        <translation>sie enthält nicht die Bytes, die ihr Header angibt</translation>
    </message>
    <message>
        <source>it is not as this program writes it</source>
        <translation>sie ist nicht so, wie dieses Programm sie schreibt</translation>
    </message>
    <message>
        <source>it was written for another writer (%s)</source>
        <translation>sie wurde für einen anderen Writer geschrieben (%s)</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>an ihrer Stelle steht ein Ordner, keine Datei</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>it is larger than %llu bytes</source>
        <translation>sie ist größer als %llu Bytes</translation>
    </message>
    <message>
        <source>it cannot be read (%s)</source>
        <translation>sie kann nicht gelesen werden (%s)</translation>
    </message>
    <message>
        <source>it does not name the loader (%s)</source>
        <translation>sie nennt das Ladeprogramm nicht (%s)</translation>
    </message>
    <message>
        <source>%s cannot be removed: %s</source>
        <translation>%s kann nicht gelöscht werden: %s</translation>
    </message>
    <message>
        <source>the folder %s cannot be made: %s</source>
        <translation>der Ordner %s kann nicht angelegt werden: %s</translation>
    </message>
    <message>
        <source>%s cannot be written: %s</source>
        <translation>%s kann nicht geschrieben werden: %s</translation>
    </message>
    <message>
        <source>Verified</source>
        <translation>Geprüft</translation>
    </message>
    <message>
        <source>Bad dump</source>
        <translation>Fehlerhafter Dump</translation>
    </message>
    <message>
        <source>Differs</source>
        <translation>Abweichend</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Datenbank</translation>
    </message>
    <message>
        <source>Known dump: %s</source>
        <translation>Bekannter Dump: %s</translation>
    </message>
    <message>
        <source>Known bad dump: %s</source>
        <translation>Bekannter fehlerhafter Dump: %s</translation>
    </message>
    <message>
        <source>Matches no entry; the nearest is %s of %llu bytes (this dump has %llu)</source>
        <translation>Passt zu keinem Eintrag; am nächsten ist %s mit %llu Bytes (dieser Dump hat %llu)</translation>
    </message>
    <message>
        <source>Matches no entry; the nearest is %s of %llu bytes, whose checksums differ</source>
        <translation>Passt zu keinem Eintrag; am nächsten ist %s mit %llu Bytes, dessen Prüfsummen abweichen</translation>
    </message>
    <message>
        <source>Matches no entry of the database</source>
        <translation>Passt zu keinem Eintrag der Datenbank</translation>
    </message>
    <message>
        <source>The ROM database %s cannot be used: %s.</source>
        <translation>Die ROM-Datenbank %s kann nicht verwendet werden: %s.</translation>
    </message>
    <message>
        <source>it is not well-formed XML (%s, at byte %llu)</source>
        <translation>sie ist kein wohlgeformtes XML (%s, bei Byte %llu)</translation>
    </message>
    <message>
        <source>it is no ROM database: its root element is &lt;%s&gt;, not &lt;datafile&gt;</source>
        <translation>sie ist keine ROM-Datenbank: ihr Wurzelelement ist &lt;%s&gt;, nicht &lt;datafile&gt;</translation>
    </message>
    <message>
        <source>it declares a document type of its own (a DOCTYPE with an internal subset, where entities are defined), which a ROM database never needs</source>
        <translation>sie deklariert einen eigenen Dokumenttyp (ein DOCTYPE mit interner Teilmenge, in der Entitäten definiert werden), den eine ROM-Datenbank nie braucht</translation>
    </message>
    <message>
        <source>it refers to the entity &amp;%s;, which a ROM database never needs</source>
        <translation>sie verweist auf die Entität &amp;%s;, die eine ROM-Datenbank nie braucht</translation>
    </message>
    <message>
        <source>the ROM %s has a size that is not a number of bytes (%s)</source>
        <translation>das ROM %s hat eine Größe, die keine Anzahl Bytes ist (%s)</translation>
    </message>
    <message>
        <source>the ROM %s has a crc that is not 8 hex digits (%s)</source>
        <translation>das ROM %s hat eine CRC, die nicht aus 8 Hexziffern besteht (%s)</translation>
    </message>
    <message>
        <source>the ROM %s has a sha1 that is not 40 hex digits (%s)</source>
        <translation>das ROM %s hat eine SHA-1, die nicht aus 40 Hexziffern besteht (%s)</translation>
    </message>
    <message>
        <source>it lists no ROM with a checksum</source>
        <translation>sie führt kein ROM mit Prüfsumme auf</translation>
    </message>
    <message>
        <source>ROM Databases (*.dat,*.xml)|*.dat;*.xml|All Files (*.*)|*.*||</source>
        <translation>ROM-Datenbanken (*.dat,*.xml)|*.dat;*.xml|Alle Dateien (*.*)|*.*||</translation>
    </message>
    <message>
        <source>Job Log</source>
        <translation>Auftragsprotokoll</translation>
    </message>
    <message>
        <source>Time (UTC)</source>
        <translation>Zeit (UTC)</translation>
    </message>
    <message>
        <source>Writer</source>
        <translation>Writer</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Befehl</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Spiele</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>On a real writer (s, modelled)</source>
        <translation>Auf einem echten Writer (s, modelliert)</translation>
    </message>
    <message>
        <source>Show the jobs run on the writers, the last one at the bottom
Job Log</source>
        <translation>Die auf den Writern ausgeführten Aufträge zeigen, den letzten unten
Auftragsprotokoll</translation>
    </message>
</context>
</TS>
