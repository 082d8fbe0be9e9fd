<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About QZClient</source>
        <translation>关于 QZClient</translation>
    </message>
    <message>
        <source>QZClient V2.12N3</source>
        <translation>QZClient V2.12N3</translation>
    </message>
    <message>
        <source>Copyright (C) Nivrel Cartridge Works</source>
        <translation>版权所有 (C) Nivrel Cartridge Works</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>GoldFingerEditDialog</name>
    <message>
        <source>Set Golden Finger</source>
        <translation>设置金手指</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>描述：</translation>
    </message>
    <message>
        <source>Option:</source>
        <translation>选项：</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>地址：</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>数据：</translation>
    </message>
    <message>
        <source>Enable This Gold Finger</source>
        <translation>启用此金手指</translation>
    </message>
    <message>
        <source>Example:</source>
        <translation>示例：</translation>
    </message>
    <message>
        <source>Description:  Speed</source>
        <translation>描述：  速度</translation>
    </message>
    <message>
        <source>Option:       Fire Ball</source>
        <translation>选项：  火球</translation>
    </message>
    <message>
        <source>Address:      12EA0</source>
        <translation>地址：  12EA0</translation>
    </message>
    <message>
        <source>Data:         FF,14</source>
        <translation>数据：  FF,14</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>GoldFingerListDialog</name>
    <message>
        <source>Set Gold Finger</source>
        <translation>设置金手指</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Enable All</source>
        <translation>全部启用</translation>
    </message>
    <message>
        <source>Disable All</source>
        <translation>全部禁用</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Author :</source>
        <translation>作者：</translation>
    </message>
</context>
<context>
    <name>MainFrame</name>
    <message>
        <source>%1:%2 left</source>
        <translation>剩余 %1:%2</translation>
    </message>
    <message>
        <source>On a writer: %1:%2</source>
        <translation>在烧录器上：%1:%2</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;Rom Operation</source>
        <translation>ROM 操作(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Add Game</source>
        <translation>添加游戏(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Remove Game</source>
        <translation>移除游戏(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Write All Games</source>
        <translation>写入所有游戏(&amp;W)</translation>
    </message>
    <message>
        <source>Write &amp;Current Game</source>
        <translation>写入当前游戏(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Save All Games</source>
        <translation>保存所有游戏(&amp;S)</translation>
    </message>
    <message>
        <source>Save C&amp;urrent Game</source>
        <translation>保存当前游戏(&amp;U)</translation>
    </message>
    <message>
        <source>ROM Check</source>
        <translation>ROM 检测</translation>
    </message>
    <message>
        <source>&amp;Format</source>
        <translation>格式化(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;SRam Operation</source>
        <translation>SRAM 操作(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Backup All Sram</source>
        <translation>备份全部 SRAM(&amp;B)</translation>
    </message>
    <message>
        <source>Backup &amp;Current Sram</source>
        <translation>备份当前 SRAM(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Restore Sram for Current</source>
        <translation>恢复当前游戏的 SRAM(&amp;R)</translation>
    </message>
    <message>
        <source>Battery &amp;Check</source>
        <translation>电池检测(&amp;C)</translation>
    </message>
    <message>
        <source>Sram Check</source>
        <translation>SRAM 检测</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>选项(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Basic Options</source>
        <translation>基本选项(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>语言(&amp;L)</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英语</translation>
    </message>
    <message>
        <source>French</source>
        <translation>法语</translation>
    </message>
    <message>
        <source>German</source>
        <translation>德语</translation>
    </message>
    <message>
        <source>Chinese Simple</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Driver Install</source>
        <translation>安装驱动(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Upgrade</source>
        <translation>升级(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;About QZClient...</source>
        <translation>关于 QZClient(&amp;A)...</translation>
    </message>
    <message>
        <source>&amp;Verify After Write</source>
        <translation>写入后校验(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Drop Save File</source>
        <translation>移除存档文件(&amp;D)</translation>
    </message>
    <message>
        <source>Restore &amp;All Sram...</source>
        <translation>恢复全部 SRAM(&amp;A)...</translation>
    </message>
    <message>
        <source>Restore From &amp;Snapshot...</source>
        <translation>从快照恢复(&amp;S)...</translation>
    </message>
    <message>
        <source>&amp;Keep Save Snapshots</source>
        <translation>保留存档快照(&amp;K)</translation>
    </message>
    <message>
        <source>&amp;Job Log...</source>
        <translation>任务日志(&amp;J)...</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Dialog</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Boot Loader</source>
        <translation>启动菜单</translation>
    </message>
    <message>
        <source>Use Boot Loader</source>
        <translation>使用启动菜单</translation>
    </message>
    <message>
        <source>Notice：You can only write one game to the card when you not use boot loader.</source>
        <translation>注意：不使用启动菜单时，只能向卡中写入一个游戏。</translation>
    </message>
    <message>
        <source>Saver Option</source>
        <translation>存档选项</translation>
    </message>
    <message>
        <source>Force Save Size</source>
        <translation>强制存档大小</translation>
    </message>
    <message>
        <source>Force Size</source>
        <translation>强制大小</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>KB</translation>
    </message>
    <message>
        <source>Check Option</source>
        <translation>检测选项</translation>
    </message>
    <message>
        <source>ROM</source>
        <translation>ROM</translation>
    </message>
    <message>
        <source>Part Check (Faster)</source>
        <translation>部分检测（较快）</translation>
    </message>
    <message>
        <source>Complete Check (Slower)</source>
        <translation>完整检测（较慢）</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>文件：</translation>
    </message>
    <message>
        <source>Save ROM Check File</source>
        <translation>保存 ROM 检测文件</translation>
    </message>
    <message>
        <source>Save Sram Check File</source>
        <translation>保存 SRAM 检测文件</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>ROM Database</source>
        <translation>ROM 数据库</translation>
    </message>
    <message>
        <source>None: the files are not checked</source>
        <translation>无：不校验文件</translation>
    </message>
    <message>
        <source>A ROM database in the Logiqx XML format (.dat): each file of the list is checked against it</source>
        <translation>Logiqx XML 格式的 ROM 数据库（.dat）：列表中的每个文件都与之比对</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>浏览...</translation>
    </message>
</context>
<context>
    <name>TypedWordRing</name>
    <message>
        <source>QZClient was written by the QZ writer team.</source>
        <translation>QZClient 由 QZ 烧录器团队编写。</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>作者</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>Copyright (C) Nivrel Cartridge Works. All rights reserved.</source>
        <translation>版权所有 (C) Nivrel Cartridge Works。保留所有权利。</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>版权</translation>
    </message>
</context>
<context>
    <name>qz::app::GoldFingerListDialog</name>
    <message>
        <source>The cheats could not be exported.</source>
        <translation>无法导出金手指。</translation>
    </message>
</context>
<context>
    <name>qz::app::MainFrame</name>
    <message>
        <source>Toolbar</source>
        <translation>工具栏</translation>
    </message>
    <message>
        <source>The time this job takes on a real writer, as the simulated writer models it</source>
        <translation>此任务在真实烧录器上所需的时间（由模拟烧录器估算）</translation>
    </message>
</context>
<context>
    <name>qz::app::QtHost</name>
    <message>
        <source>(virtual writer: the cartridge was taken out and put back)</source>
        <translation>（虚拟烧录器：卡已取出并重新插入）</translation>
    </message>
</context>
<context>
    <name>qz::app::VirtualWriterMenu</name>
    <message>
        <source>&amp;Virtual Writer</source>
        <translation>虚拟烧录器(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Insert Cartridge</source>
        <translation>插入卡(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;Remove Cartridge</source>
        <translation>取出卡(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Dead Battery</source>
        <translation>电池耗尽(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Unplug Writer</source>
        <translation>拔下烧录器(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Export Image...</source>
        <translation>导出映像(&amp;E)...</translation>
    </message>
    <message>
        <source>The cartridge was saved to %1: a GBA emulator runs it.</source>
        <translation>卡已保存到 %1：可用 GBA 模拟器运行。</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>成功</translation>
    </message>
</context>
<context>
    <name>qz::resources</name>
    <message>
        <source>Add game files to the list
Add Game
Add</source>
        <translation>向列表添加游戏文件
添加游戏
添加</translation>
    </message>
    <message>
        <source>Write the new games of the list to the cartridge
Write All Games
Write All</source>
        <translation>将列表中的新游戏写入卡
写入所有游戏
全部写入</translation>
    </message>
    <message>
        <source>Remove the selected games from the list
Remove Game
Remove</source>
        <translation>从列表中移除所选游戏
移除游戏
移除</translation>
    </message>
    <message>
        <source>Write the selected game to the cartridge
Write Current Game</source>
        <translation>将所选游戏写入卡
写入当前游戏</translation>
    </message>
    <message>
        <source>Read the selected game back from the cartridge into a file
Save Current Game</source>
        <translation>从卡中读出所选游戏并保存到文件
保存当前游戏</translation>
    </message>
    <message>
        <source>Back up the selected game&apos;s save into a file
Backup Current Sram</source>
        <translation>将所选游戏的存档备份到文件
备份当前 SRAM</translation>
    </message>
    <message>
        <source>Check that the save RAM keeps its content while the cartridge is out
Battery Check</source>
        <translation>检查卡取出时存档 RAM 是否保持内容
电池检测</translation>
    </message>
    <message>
        <source>Let this computer&apos;s users use the writer
Driver Install</source>
        <translation>允许本机用户使用烧录器
安装驱动</translation>
    </message>
    <message>
        <source>Open the home page to look for a newer version
Upgrade</source>
        <translation>打开主页查找新版本
升级</translation>
    </message>
    <message>
        <source>Restore the selected game&apos;s save from a file
Restore Sram for Current</source>
        <translation>从文件恢复所选游戏的存档
恢复当前游戏的 SRAM</translation>
    </message>
    <message>
        <source>Change the boot loader and save options
Basic Options</source>
        <translation>更改启动菜单和存档选项
基本选项</translation>
    </message>
    <message>
        <source>Set language to default.
Default</source>
        <translation>将语言设为默认。
默认</translation>
    </message>
    <message>
        <source>Set language to English
English</source>
        <translation>将语言设为英语
英语</translation>
    </message>
    <message>
        <source>Set language to French
French</source>
        <translation>将语言设为法语
法语</translation>
    </message>
    <message>
        <source>Set language to German.
German</source>
        <translation>将语言设为德语。
德语</translation>
    </message>
    <message>
        <source>Set language to Chinese simple.
Chinese Simple</source>
        <translation>将语言设为简体中文。
简体中文</translation>
    </message>
    <message>
        <source>Write a pattern into the save RAM and read it back
Sram Check</source>
        <translation>向存档 RAM 写入测试图案并读回
SRAM 检测</translation>
    </message>
    <message>
        <source>Fill the flash with a pattern and read it back (destroys the games)
ROM Check</source>
        <translation>用测试图案填满闪存并读回（会清除游戏）
ROM 检测</translation>
    </message>
    <message>
        <source>Erase the cartridge&apos;s directory (destroys the games)
Format</source>
        <translation>擦除卡的目录（会清除游戏）
格式化</translation>
    </message>
    <message>
        <source>Check current card status
Status
Status</source>
        <translation>检查当前卡状态
状态
状态</translation>
    </message>
    <message>
        <source>Put the virtual writer&apos;s cartridge in
Insert Cartridge</source>
        <translation>插入虚拟烧录器的卡
插入卡</translation>
    </message>
    <message>
        <source>Take the virtual writer&apos;s cartridge out
Remove Cartridge</source>
        <translation>取出虚拟烧录器的卡
取出卡</translation>
    </message>
    <message>
        <source>The save RAM is lost when the cartridge is taken out
Dead Battery</source>
        <translation>取出卡时存档 RAM 内容丢失
电池耗尽</translation>
    </message>
    <message>
        <source>Save the cartridge&apos;s flash as one image an emulator can run
Export Image</source>
        <translation>将卡的闪存保存为模拟器可运行的映像
导出映像</translation>
    </message>
    <message>
        <source>Take the writer away, as if its cable were pulled
Unplug Writer</source>
        <translation>移除烧录器，如同拔掉其数据线
拔下烧录器</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>就绪</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation>显示程序信息、版本号和版权
关于</translation>
    </message>
    <message>
        <source>Driver install successful.</source>
        <translation>驱动安装成功。</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>No QZWriter found, please confirm you have pluged it in.</source>
        <translation>未找到 QZWriter，请确认已将其插好。</translation>
    </message>
    <message>
        <source>File %s not found.</source>
        <translation>找不到文件 %s。</translation>
    </message>
    <message>
        <source>Unknown error, return code is  %.8x.</source>
        <translation>未知错误，返回码为 %.8x。</translation>
    </message>
    <message>
        <source>Program can&apos;t support current OS</source>
        <translation>本程序不支持当前操作系统</translation>
    </message>
    <message>
        <source>This operation will delete all driver for QZCard, do you wan&apos;t to continue?</source>
        <translation>此操作将删除 QZCard 的所有驱动，是否继续？</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>文件名</translation>
    </message>
    <message>
        <source>ROM Name</source>
        <translation>ROM 名称</translation>
    </message>
    <message>
        <source>ROM Size</source>
        <translation>ROM 大小</translation>
    </message>
    <message>
        <source>Saver Size</source>
        <translation>存档大小</translation>
    </message>
    <message>
        <source>Golden Finger</source>
        <translation>金手指</translation>
    </message>
    <message>
        <source>GBA ROM (*.gba)|*.gba|GBA BIN (*.bin)|*.bin|Zip Files (*.zip)|*.zip|All Supported  Files (*.gba, *.bin,*.zip)|*.gba;*.bin;*.zip|All Files (*.*)|*.*||</source>
        <translation>GBA ROM (*.gba)|*.gba|GBA BIN (*.bin)|*.bin|Zip 文件 (*.zip)|*.zip|所有支持的文件 (*.gba, *.bin,*.zip)|*.gba;*.bin;*.zip|所有文件 (*.*)|*.*||</translation>
    </message>
    <message>
        <source>QZ Save File(*.qzf)|*.qzf|MV Save File(*.mvf)|*.mvf|Emulator Save File(*.sav)|*.sav|All Supported  Files (*.qzf, *.mvf,*.sav)|*.qzf;*.mvf;*.sav|All Files (*.*)|*.*||</source>
        <translation>QZ 存档文件 (*.qzf)|*.qzf|MV 存档文件 (*.mvf)|*.mvf|模拟器存档文件 (*.sav)|*.sav|所有支持的文件 (*.qzf, *.mvf,*.sav)|*.qzf;*.mvf;*.sav|所有文件 (*.*)|*.*||</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>This card has no room to write the following file:
</source>
        <translation>卡上没有空间写入以下文件：
</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>已禁用</translation>
    </message>
    <message>
        <source>Part Enabled</source>
        <translation>部分启用</translation>
    </message>
    <message>
        <source>All Enabled</source>
        <translation>全部启用</translation>
    </message>
    <message>
        <source>No Golden Finger</source>
        <translation>无金手指</translation>
    </message>
    <message>
        <source>Can&apos;t Support</source>
        <translation>不支持</translation>
    </message>
    <message>
        <source>No QZWriter found</source>
        <translation>未找到 QZWriter</translation>
    </message>
    <message>
        <source>No QZ cart found</source>
        <translation>未找到 QZ 卡</translation>
    </message>
    <message>
        <source>Found QZ cart (Size : %.2fMB), RomSize remain: %.2fMB, SaverSize remain: %.0fKB</source>
        <translation>找到 QZ 卡（容量：%.2fMB），ROM 剩余：%.2fMB，存档剩余：%.0fKB</translation>
    </message>
    <message>
        <source>Current read progress : %.2f%% [%.2fM / %.2fM]</source>
        <translation>当前读取进度：%.2f%% [%.2fM / %.2fM]</translation>
    </message>
    <message>
        <source>Current erase progress : %.2f%% [%.2fM / %.2fM]</source>
        <translation>当前擦除进度：%.2f%% [%.2fM / %.2fM]</translation>
    </message>
    <message>
        <source>Current write progress : %.2f%% [%.2fM / %.2fM]</source>
        <translation>当前写入进度：%.2f%% [%.2fM / %.2fM]</translation>
    </message>
    <message>
        <source>SRAM backup : %.2f%% [%.2fM / %.2fM]</source>
        <translation>SRAM 备份：%.2f%% [%.2fM / %.2fM]</translation>
    </message>
    <message>
        <source>SRAM restore progress : %.2f%% [%.2fM / %.2fM]</source>
        <translation>SRAM 恢复进度：%.2f%% [%.2fM / %.2fM]</translation>
    </message>
    <message>
        <source>SRAM verify progress : %.2f%%</source>
        <translation>SRAM 校验进度：%.2f%%</translation>
    </message>
    <message>
        <source>Battery check progress : %.2f%% [%.2fM / %.2fM]</source>
        <translation>电池检测进度：%.2f%% [%.2fM / %.2fM]</translation>
    </message>
    <message>
        <source>     File : </source>
        <translation>     文件：</translation>
    </message>
    <message>
        <source>     Game : </source>
        <translation>     游戏：</translation>
    </message>
    <message>
        <source>        File :</source>
        <translation>        文件：</translation>
    </message>
    <message>
        <source>%lu sec</source>
        <translation>%lu 秒</translation>
    </message>
    <message>
        <source>Please remove cartridge, and insert after a while.</source>
        <translation>请取出卡，稍候再插入。</translation>
    </message>
    <message>
        <source>Battery Check</source>
        <translation>电池检测</translation>
    </message>
    <message>
        <source>QZ Rom Checker</source>
        <translation>QZ ROM 检测器</translation>
    </message>
    <message>
        <source>QZ Boot Loader</source>
        <translation>QZ 启动菜单</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>This operation will destroy all roms, do you want to continue?</source>
        <translation>此操作将清除所有 ROM，是否继续？</translation>
    </message>
    <message>
        <source>This operation will destroy all saver, do you want to continue?</source>
        <translation>此操作将清除所有存档，是否继续？</translation>
    </message>
    <message>
        <source>ROM verify successfully.</source>
        <translation>ROM 校验成功。</translation>
    </message>
    <message>
        <source>ROM verify failed. Failed block is %d.</source>
        <translation>ROM 校验失败，失败的块为 %d。</translation>
    </message>
    <message>
        <source>Sram verify successfully.</source>
        <translation>SRAM 校验成功。</translation>
    </message>
    <message>
        <source>Sram verify failed. Failed block is %d.</source>
        <translation>SRAM 校验失败，失败的块为 %d。</translation>
    </message>
    <message>
        <source>Battery checked successful.</source>
        <translation>电池检测成功。</translation>
    </message>
    <message>
        <source>Check battery failed, failed at block %d.</source>
        <translation>电池检测失败，失败于块 %d。</translation>
    </message>
    <message>
        <source>No rom was selected.</source>
        <translation>未选择 ROM。</translation>
    </message>
    <message>
        <source>File %s can&apos;t open。</source>
        <translation>无法打开文件 %s。</translation>
    </message>
    <message>
        <source>Total game size is larger than card size.
Program may write corrupted games.
Still continue?</source>
        <translation>游戏总大小超过卡容量。
程序可能写入损坏的游戏。
仍要继续吗？</translation>
    </message>
    <message>
        <source>Can&apos;t open file %s, GetLastError() return %.8x.</source>
        <translation>无法打开文件 %s，GetLastError() 返回 %.8x。</translation>
    </message>
    <message>
        <source>Cannot write %s: the folder %s does not exist or cannot be written.</source>
        <translation>无法写入 %s：文件夹 %s 不存在或不可写。</translation>
    </message>
    <message>
        <source>The save file %s holds %llu bytes, but the game&apos;s save area holds %llu: the last %llu bytes would be dropped.
Restore the first %llu bytes?</source>
        <translation>存档文件 %s 有 %llu 字节，但游戏的存档区只有 %llu 字节：最后的 %llu 字节将被丢弃。
是否恢复前 %llu 字节？</translation>
    </message>
    <message>
        <source>The save file %s is empty: nothing to restore.</source>
        <translation>存档文件 %s 为空：没有可恢复的内容。</translation>
    </message>
    <message>
        <source>%s has no save area.</source>
        <translation>%s 没有存档区。</translation>
    </message>
    <message>
        <source>The writer was lost while restoring %s.</source>
        <translation>恢复 %s 时烧录器断开。</translation>
    </message>
    <message>
        <source>The recovery file %s of a write that was cut off was not used: %s. Delete it to write to this writer again.</source>
        <translation>中断写入的恢复文件 %s 未被使用：%s。请删除该文件后才能再次使用此烧录器写入。</translation>
    </message>
    <message>
        <source>A write to the cartridge in this writer was cut off; %s holds the start of its erase block at %s, but the cartridge in the writer now does not match it, so nothing was restored. Put that cartridge back to restore it, or delete the file to give it up.</source>
        <translation>此烧录器中对卡的写入曾被中断；%s 保存了其位于 %s 的擦除块的开头，但烧录器中现在的卡与之不符，因此未恢复任何内容。请插回那张卡以恢复，或删除该文件以放弃恢复。</translation>
    </message>
    <message>
        <source>The writer was lost while restoring the erase block at %s from %s; the restore is tried again when the writer is next connected.</source>
        <translation>从 %2$s 恢复位于 %1$s 的擦除块时烧录器断开；下次连接烧录器时将再次尝试恢复。</translation>
    </message>
    <message>
        <source>The erase block at %s did not read back as restored from %s; the file is kept and the restore is tried again when the writer is next connected.</source>
        <translation>位于 %1$s 的擦除块读回的内容与从 %2$s 恢复的不一致；该文件已保留，下次连接烧录器时将再次尝试恢复。</translation>
    </message>
    <message>
        <source>%s. Delete it by hand.</source>
        <translation>%s。请手动删除。</translation>
    </message>
    <message>
        <source>A write to this cartridge was cut off before it ended; the erase block at %s was restored from %s as it was before that write. The games already on the cartridge are whole; the games of that write are not on it.</source>
        <translation>对此卡的写入在完成前被中断；位于 %1$s 的擦除块已从 %2$s 恢复为写入前的状态。卡上原有的游戏完好；该次写入的游戏不在卡上。</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>数据</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>启用</translation>
    </message>
    <message>
        <source>Set GoldFinger for %s</source>
        <translation>设置 %s 的金手指</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>禁用</translation>
    </message>
    <message>
        <source>Gold Finger File(*.gff, *.txt)|*.gf;*.txt|All Files (*.*)|*.*||</source>
        <translation>金手指文件 (*.gff, *.txt)|*.gf;*.txt|所有文件 (*.*)|*.*||</translation>
    </message>
    <message>
        <source>Read the games back after writing them and compare them with what was sent
Verify After Write</source>
        <translation>写入游戏后将其读回，并与发送的数据比较
写入后校验</translation>
    </message>
    <message>
        <source>Verify failed: %s does not read back as it was written (first difference at 0x%06X). The games after it were not written. The cartridge&apos;s flash may be worn or faulty: ROM Check tests it.</source>
        <translation>校验失败：%s 读回的内容与写入的不一致（首个差异位于 0x%06X）。其后的游戏未写入。卡的闪存可能已磨损或损坏：可用“ROM 检测”进行测试。</translation>
    </message>
    <message>
        <source>The command was stopped by an unexpected error: %s

The manager goes on; what the command had not done yet was not done.</source>
        <translation>命令因意外错误而中止：%s

管理程序继续运行；命令尚未完成的部分没有执行。</translation>
    </message>
    <message>
        <source>an error of unknown kind</source>
        <translation>未知类型的错误</translation>
    </message>
    <message>
        <source>The cheat codes could not be saved: %s

The changes stay with the game while it is in the list and are lost when it leaves the list.</source>
        <translation>无法保存金手指代码：%s

游戏留在列表中时修改仍然有效，游戏离开列表后修改将丢失。</translation>
    </message>
    <message>
        <source>The settings file %s was damaged (%s). It was kept as %s, and the manager starts with the default settings.</source>
        <translation>设置文件 %s 已损坏（%s）。它已保留为 %s，管理程序以默认设置启动。</translation>
    </message>
    <message>
        <source>The settings file %s is damaged (%s) and could not be set aside (%s). The manager starts with the default settings and cannot save them until the file is removed.</source>
        <translation>设置文件 %s 已损坏（%s），且无法移到一旁（%s）。管理程序以默认设置启动，在删除该文件之前无法保存设置。</translation>
    </message>
    <message>
        <source>The settings could not be read: %s

The manager starts with the default settings.</source>
        <translation>无法读取设置：%s

管理程序以默认设置启动。</translation>
    </message>
    <message>
        <source>The settings could not be saved: %s

Changes made now are lost when the manager closes.</source>
        <translation>无法保存设置：%s

现在所做的更改将在管理程序关闭时丢失。</translation>
    </message>
    <message>
        <source>No writer is connected, so these files were not added to the list:</source>
        <translation>未连接烧录器，因此以下文件未加入列表：</translation>
    </message>
    <message>
        <source>The writer holds no cartridge, so these files were not added to the list:</source>
        <translation>烧录器中没有卡带，因此以下文件未加入列表：</translation>
    </message>
    <message>
        <source>No writer is attached. Make a virtual writer with a simulated 32 MB cartridge in %s, so that every command can be tried without hardware?

A real writer plugged in later is used instead of it.</source>
        <translation>没有连接烧录器。要在 %s 中创建一个带有模拟 32 MB 卡带的虚拟烧录器，以便无需硬件即可试用每个命令吗？

以后插入的真实烧录器将取代它。</translation>
    </message>
    <message>
        <source>The virtual writer could not be made in %s: %s</source>
        <translation>无法在 %s 中创建虚拟烧录器：%s</translation>
    </message>
    <message>
        <source>The cartridge holds a game written without the boot loader: no game can be added behind it. Format the cartridge first, or write one game alone without the boot loader.</source>
        <translation>卡带上有一个不带启动菜单写入的游戏：无法在其后添加游戏。请先格式化卡带，或不带启动菜单单独写入一个游戏。</translation>
    </message>
    <message>
        <source>Nothing was written: the recovery file that keeps the games on the cartridge safe while games are appended could not be written (%s).</source>
        <translation>未写入任何内容：追加游戏时用于保护卡带上已有游戏的恢复文件无法写入（%s）。</translation>
    </message>
    <message>
        <source>Nothing was written: a write that was cut off is not yet undone (see the message before this one).</source>
        <translation>未写入任何内容：一次被中断的写入尚未撤销（见上一条消息）。</translation>
    </message>
    <message>
        <source>%s is not a GBA image (its header has neither the GBA logo nor the fixed byte 0x96 at 0xB2); it was not written.</source>
        <translation>%s 不是 GBA 镜像（其文件头既没有 GBA 标志，也没有 0xB2 处的固定字节 0x96）；未写入。</translation>
    </message>
    <message>
        <source>The writer was lost during the write.</source>
        <translation>写入过程中烧录器断开了。</translation>
    </message>
    <message>
        <source>%s was not written.</source>
        <translation>%s 未写入。</translation>
    </message>
    <message>
        <source>The games already on the cartridge are put back as they were when the writer is next connected.</source>
        <translation>下次连接烧录器时，卡带上原有的游戏将恢复原状。</translation>
    </message>
    <message>
        <source>The recovery file could not be removed (%s). The games just written are whole on the cartridge; delete the file, as writes are refused while it stays.</source>
        <translation>无法删除恢复文件（%s）。刚写入的游戏已完整写入卡带；请删除该文件，因为只要它还在，写入就会被拒绝。</translation>
    </message>
    <message>
        <source>There was no room left on the cartridge for %s (its flash, its save RAM or the boot loader menu is full); it was not written.</source>
        <translation>卡带上已没有空间容纳 %s（闪存、存档 RAM 或启动菜单已满）；未写入。</translation>
    </message>
    <message>
        <source>%s: the header lacked the GBA logo, which was put in place (the menu finds games by it).</source>
        <translation>%s：文件头缺少 GBA 标志，已补上（菜单靠它识别游戏）。</translation>
    </message>
    <message>
        <source>The file %s does not exist.</source>
        <translation>文件 %s 不存在。</translation>
    </message>
    <message>
        <source>The file %s is not a GBA image: its header has neither the GBA logo nor the fixed byte 0x96 at 0xB2.</source>
        <translation>文件 %s 不是 GBA 镜像：其文件头既没有 GBA 标志，也没有 0xB2 处的固定字节 0x96。</translation>
    </message>
    <message>
        <source>%s: with it the games would take more than the %u MB of flash a write can use.</source>
        <translation>%s：加上它，游戏将超过写入可用的 %u MB 闪存。</translation>
    </message>
    <message>
        <source>The save RAM has no room for the save area of %s: its %u units of 16 KB would end at unit %u, past the %u units (256 KB) the save RAM holds.</source>
        <translation>存档 RAM 没有空间容纳 %s 的存档区：它的 %u 个 16 KB 单元将结束于第 %u 个单元，超出存档 RAM 的 %u 个单元（256 KB）。</translation>
    </message>
    <message>
        <source>The boot loader menu has no room for %s: it lists at most %u games.</source>
        <translation>启动菜单没有位置容纳 %s：它最多列出 %u 个游戏。</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>%s is not on the cartridge: it is a file still to be written. Only a game on the cartridge can be read back or have its save backed up or restored; nothing was transferred.</source>
        <translation>%s 不在卡上：它是尚待写入的文件。只有卡上的游戏才能读回或备份、恢复其存档；未传输任何数据。</translation>
    </message>
    <message>
        <source>Backup and restore work on games on the cartridge; this row is a file not yet written.</source>
        <translation>备份和恢复只对卡上的游戏有效；此行是尚未写入的文件。</translation>
    </message>
    <message>
        <source>The writer was lost while reading from the cartridge; %s was left as it was.</source>
        <translation>从卡读取时烧录器断开；%s 保持原样。</translation>
    </message>
    <message>
        <source>The writer was lost while reading from the cartridge; %s was not written.</source>
        <translation>从卡读取时烧录器断开；未写入 %s。</translation>
    </message>
    <message>
        <source>The directory entry of %s is damaged: it claims %u bytes from 0x%06X, past the end of the %u-byte flash. Nothing was read or written.</source>
        <translation>%1$s 的目录项已损坏：它声明从 0x%3$06X 起有 %2$u 字节，超出了 %4$u 字节闪存的末尾。未读取或写入任何数据。</translation>
    </message>
    <message>
        <source>The directory entry of %s is damaged: its save area (units %u to %u) runs past the end of the %u-byte save RAM. Nothing was read or written.</source>
        <translation>%s 的目录项已损坏：其存档区（单元 %u 至 %u）超出了 %u 字节存档 RAM 的末尾。未读取或写入任何数据。</translation>
    </message>
    <message>
        <source>This game&apos;s directory entry is damaged: it claims more than the cartridge holds.</source>
        <translation>此游戏的目录项已损坏：它声明的大小超出了卡的容量。</translation>
    </message>
    <message>
        <source>The cartridge&apos;s flash did not report ready within 10 seconds: the job was stopped there and did not finish. Check that the cartridge sits firmly in the writer; ROM Check tests its flash.</source>
        <translation>卡的闪存在 10 秒内未报告就绪：任务已在此停止，未能完成。请检查卡是否已插稳在烧录器中；ROM 检测可测试其闪存。</translation>
    </message>
    <message>
        <source>A write to a cartridge in this writer was cut off; %s holds the start of its erase block at %s. The cartridge in the writer is blank there, as any blank cartridge is, so it cannot be told whether it is that cartridge. Put the block back onto this cartridge? Answer No if it is another one: nothing is written and the file is kept.</source>
        <translation>此烧录器中对一个卡带的写入被中断；%1$s 保存着其位于 %2$s 的擦除块的开头。烧录器中的卡带在该处是空白的（任何空白卡带都是如此），因此无法判断它是否就是那个卡带。要把该块写回这个卡带吗？如果是另一个卡带，请回答“否”：不会写入任何内容，文件将被保留。</translation>
    </message>
    <message>
        <source>The rules file %s cannot be used: %s.</source>
        <translation>无法使用规则文件 %1$s：%2$s。</translation>
    </message>
    <message>
        <source>it ends inside its header</source>
        <translation>文件在文件头内就已结束</translation>
    </message>
    <message>
        <source>its header goes on behind its checksum</source>
        <translation>文件头在校验和之后仍有内容</translation>
    </message>
    <message>
        <source>it was written by an older version of this program, whose files do not say enough to restore a block safely</source>
        <translation>该文件由本程序的旧版本写入，其内容不足以安全地恢复擦除块</translation>
    </message>
    <message>
        <source>it is not a recovery file of this program</source>
        <translation>它不是本程序的恢复文件</translation>
    </message>
    <message>
        <source>its header lacks a line or holds a bad number</source>
        <translation>文件头缺少一行或含有无效数字</translation>
    </message>
    <message>
        <source>its header holds a line of no recovery file</source>
        <translation>文件头含有不属于恢复文件的行</translation>
    </message>
    <message>
        <source>it does not match its checksum</source>
        <translation>文件与其校验和不符</translation>
    </message>
    <message>
        <source>its block address or length is impossible</source>
        <translation>其中的块地址或长度不合理</translation>
    </message>
    <message>
        <source>it does not hold the bytes its header names</source>
        <translation>文件所含的字节与文件头所写的不符</translation>
    </message>
    <message>
        <source>it is not as this program writes it</source>
        <translation>文件与本程序写出的格式不同</translation>
    </message>
    <message>
        <source>it was written for another writer (%s)</source>
        <translation>它是为另一台烧录器写入的（%s）</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>它是文件夹，而不是文件</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>它不是普通文件</translation>
    </message>
    <message>
        <source>it is larger than %llu bytes</source>
        <translation>它大于 %llu 字节</translation>
    </message>
    <message>
        <source>it cannot be read (%s)</source>
        <translation>无法读取该文件（%s）</translation>
    </message>
    <message>
        <source>it does not name the loader (%s)</source>
        <translation>它没有指明加载程序（%s）</translation>
    </message>
    <message>
        <source>%s cannot be removed: %s</source>
        <translation>无法删除 %s：%s</translation>
    </message>
    <message>
        <source>the folder %s cannot be made: %s</source>
        <translation>无法创建文件夹 %s：%s</translation>
    </message>
    <message>
        <source>%s cannot be written: %s</source>
        <translation>无法写入 %s：%s</translation>
    </message>
    <message>
        <source>The file %s cannot be used: %s.</source>
        <translation>无法使用文件 %s：%s。</translation>
    </message>
    <message>
        <source>it does not exist</source>
        <translation>它不存在</translation>
    </message>
    <message>
        <source>it got shorter while it was read</source>
        <translation>读取时它变短了</translation>
    </message>
    <message>
        <source>Cannot make the cheat folder %s for %s: %s</source>
        <translation>无法为 %2$s 创建金手指文件夹 %1$s：%3$s</translation>
    </message>
    <message>
        <source>There are no cheats to save.</source>
        <translation>没有要保存的金手指。</translation>
    </message>
    <message>
        <source>The cheats have no file to be saved to.</source>
        <translation>金手指没有可保存到的文件。</translation>
    </message>
    <message>
        <source>The settings file %s is damaged (%s). It is left as it is and no setting is saved until it is repaired or removed.</source>
        <translation>设置文件 %s 已损坏（%s）。它保持原样，在修复或删除它之前不会保存任何设置。</translation>
    </message>
    <message>
        <source>line %u: %s</source>
        <translation>第 %u 行：%s</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>文件为空</translation>
    </message>
    <message>
        <source>the file ends early (it is cut short)</source>
        <translation>文件提前结束（不完整）</translation>
    </message>
    <message>
        <source>not a registry file (&quot;QZREG 1&quot; expected)</source>
        <translation>不是注册表文件（应为“QZREG 1”）</translation>
    </message>
    <message>
        <source>text after the end line</source>
        <translation>结束行之后还有文字</translation>
    </message>
    <message>
        <source>a value this program cannot read</source>
        <translation>本程序无法读取的值</translation>
    </message>
    <message>
        <source>unreadable line</source>
        <translation>无法读取的行</translation>
    </message>
    <message>
        <source>&quot;%s&quot; line %u: %s</source>
        <translation>“%s”第 %u 行：%s</translation>
    </message>
    <message>
        <source>expected key=value</source>
        <translation>应为 键=值</translation>
    </message>
    <message>
        <source>unknown capacity &quot;%s&quot; (16, 32 or 64 MB)</source>
        <translation>未知容量“%s”（16、32 或 64 MB）</translation>
    </message>
    <message>
        <source>unknown cartridge model &quot;%s&quot; (1 or 2)</source>
        <translation>未知卡带型号“%s”（1 或 2）</translation>
    </message>
    <message>
        <source>%s must be one of: %s</source>
        <translation>%s 必须是以下之一：%s</translation>
    </message>
    <message>
        <source>%s must be a number</source>
        <translation>%s 必须是数字</translation>
    </message>
    <message>
        <source>%s must be numbers separated by commas</source>
        <translation>%s 必须是用逗号分隔的数字</translation>
    </message>
    <message>
        <source>unknown setting &quot;%s&quot;</source>
        <translation>未知设置“%s”</translation>
    </message>
    <message>
        <source>&quot;%s&quot; lacks %s</source>
        <translation>“%s”缺少 %s</translation>
    </message>
    <message>
        <source>&quot;%s&quot; holds %llu bytes; a %u MB cartridge needs %llu</source>
        <translation>“%s”有 %llu 字节；%u MB 的卡带需要 %llu 字节</translation>
    </message>
    <message>
        <source>&quot;%s&quot; holds %llu bytes; the save RAM needs %llu</source>
        <translation>“%s”有 %llu 字节；存档 RAM 需要 %llu 字节</translation>
    </message>
    <message>
        <source>cannot make &quot;%s&quot;: no cartridge holds %u bytes (16, 32 or 64 MB)</source>
        <translation>无法创建“%s”：没有容量为 %u 字节的卡带（16、32 或 64 MB）</translation>
    </message>
    <message>
        <source>&quot;%s&quot; exists and is not a folder</source>
        <translation>“%s”已存在且不是文件夹</translation>
    </message>
    <message>
        <source>&quot;%s&quot; is not empty; choose a new folder</source>
        <translation>“%s”不是空的；请选择一个新文件夹</translation>
    </message>
    <message>
        <source>virtual writer folder &quot;%s&quot; does not exist</source>
        <translation>虚拟烧录器文件夹“%s”不存在</translation>
    </message>
    <message>
        <source>&quot;%s&quot; is not a virtual writer folder, or was left half-made: %s is missing</source>
        <translation>“%s”不是虚拟烧录器文件夹，或者没有创建完整：缺少 %s</translation>
    </message>
    <message>
        <source>%s should hold %llu bytes</source>
        <translation>%s 应有 %llu 字节</translation>
    </message>
    <message>
        <source>cannot map %s: %s</source>
        <translation>无法映射 %s：%s</translation>
    </message>
    <message>
        <source>The virtual writer &quot;%s&quot; is busy: another program (or another qz) is using it.</source>
        <translation>虚拟烧录器“%s”正忙：另一个程序（或另一个 qz）正在使用它。</translation>
    </message>
    <message>
        <source>The virtual writer &quot;%s&quot; is busy: another program (%s, process %s) is using it.</source>
        <translation>虚拟烧录器“%s”正忙：另一个程序（%s，进程 %s）正在使用它。</translation>
    </message>
    <message>
        <source>Cannot lock the virtual writer &quot;%s&quot;: %s</source>
        <translation>无法锁定虚拟烧录器“%s”：%s</translation>
    </message>
    <message>
        <source>The archive %s cannot be used: %s.</source>
        <translation>无法使用压缩包 %s：%s。</translation>
    </message>
    <message>
        <source>The archive %s is truncated.</source>
        <translation>压缩包 %s 不完整（被截断）。</translation>
    </message>
    <message>
        <source>The archive %s is not a ZIP archive (no end of central directory).</source>
        <translation>%s 不是 ZIP 压缩包（没有中央目录结束记录）。</translation>
    </message>
    <message>
        <source>The archive %s spans several volumes, which is not supported.</source>
        <translation>压缩包 %s 分为多个分卷，不支持这种压缩包。</translation>
    </message>
    <message>
        <source>The archive %s uses the ZIP64 format, which is not supported.</source>
        <translation>压缩包 %s 使用 ZIP64 格式，不支持这种格式。</translation>
    </message>
    <message>
        <source>The archive %s is damaged: its central directory lies outside the file.</source>
        <translation>压缩包 %s 已损坏：其中央目录位于文件之外。</translation>
    </message>
    <message>
        <source>The archive %s is damaged: its central directory is cut short.</source>
        <translation>压缩包 %s 已损坏：其中央目录不完整。</translation>
    </message>
    <message>
        <source>The archive %s holds a member whose name leads outside the folder: %s.</source>
        <translation>压缩包 %s 中有一个成员的名称指向文件夹之外：%s。</translation>
    </message>
    <message>
        <source>The archive %s holds a link, which is not extracted: %s.</source>
        <translation>压缩包 %s 中有一个链接，链接不会被解压：%s。</translation>
    </message>
    <message>
        <source>The archive %s cannot be extracted: the folder %s cannot be made.</source>
        <translation>无法解压压缩包 %s：无法创建文件夹 %s。</translation>
    </message>
    <message>
        <source>The archive %s cannot be extracted: the file %s cannot be written (%s).</source>
        <translation>无法解压压缩包 %s：无法写入文件 %s（%s）。</translation>
    </message>
    <message>
        <source>The archive %s holds an encrypted member: %s.</source>
        <translation>压缩包 %s 中有一个加密的成员：%s。</translation>
    </message>
    <message>
        <source>The archive %s holds a member compressed with a method that is not supported (%s, method %u): %s.</source>
        <translation>压缩包 %s 中有一个成员使用了不支持的压缩方法（%s，方法 %u）：%s。</translation>
    </message>
    <message>
        <source>The archive %s holds a member compressed with a method that is not supported (method %u): %s.</source>
        <translation>压缩包 %s 中有一个成员使用了不支持的压缩方法（方法 %u）：%s。</translation>
    </message>
    <message>
        <source>The archive %s is damaged: member %s lies outside the file.</source>
        <translation>压缩包 %s 已损坏：成员 %s 位于文件之外。</translation>
    </message>
    <message>
        <source>The archive %s is damaged: member %s has no local header.</source>
        <translation>压缩包 %s 已损坏：成员 %s 没有本地文件头。</translation>
    </message>
    <message>
        <source>The archive %s is damaged: the data of member %s lie outside the file.</source>
        <translation>压缩包 %s 已损坏：成员 %s 的数据位于文件之外。</translation>
    </message>
    <message>
        <source>The archive %s is damaged: the sizes of stored member %s differ.</source>
        <translation>压缩包 %s 已损坏：存储成员 %s 的大小不一致。</translation>
    </message>
    <message>
        <source>The archive %s is damaged: member %s holds more data than its entry says.</source>
        <translation>压缩包 %s 已损坏：成员 %s 的数据比其目录项所写的多。</translation>
    </message>
    <message>
        <source>The archive %s cannot be inflated: zlib failed to start.</source>
        <translation>无法解压压缩包 %s：zlib 无法启动。</translation>
    </message>
    <message>
        <source>The archive %s is damaged: the data of member %s end early.</source>
        <translation>压缩包 %s 已损坏：成员 %s 的数据提前结束。</translation>
    </message>
    <message>
        <source>The archive %s is damaged: member %s cannot be inflated (%s).</source>
        <translation>压缩包 %s 已损坏：无法解压成员 %s（%s）。</translation>
    </message>
    <message>
        <source>The archive %s is damaged: member %s holds less data than its entry says.</source>
        <translation>压缩包 %s 已损坏：成员 %s 的数据比其目录项所写的少。</translation>
    </message>
    <message>
        <source>The archive %s is damaged: member %s fails its CRC check.</source>
        <translation>压缩包 %s 已损坏：成员 %s 未通过 CRC 校验。</translation>
    </message>
    <message>
        <source>The archive %s holds %s, which is too large for an image (%u bytes).</source>
        <translation>压缩包 %s 中的 %s 太大，不能作为映像（%u 字节）。</translation>
    </message>
    <message>
        <source>The archive %s holds no image: member names are matched with a lower-case &quot;.gba&quot;, and it holds no members.</source>
        <translation>压缩包 %s 中没有映像：成员名称按小写的“.gba”匹配，而它不含任何成员。</translation>
    </message>
    <message>
        <source>The archive %s holds no image: member names are matched with a lower-case &quot;.gba&quot;; it holds %s.</source>
        <translation>压缩包 %s 中没有映像：成员名称按小写的“.gba”匹配；它包含 %s。</translation>
    </message>
    <message>
        <source>%s and %u more</source>
        <translation>%s 以及另外 %u 个</translation>
    </message>
    <message>
        <source>The plug-in for %s cannot be used. %s</source>
        <translation>无法使用 %s 的插件。%s</translation>
    </message>
    <message>
        <source>The plug-in %s took %s but its answer cannot be used: %s.</source>
        <translation>插件 %s 接受了 %s，但它的回答无法使用：%s。</translation>
    </message>
    <message>
        <source>a text without its end</source>
        <translation>一段没有结尾的文本</translation>
    </message>
    <message>
        <source>no image file at the path it gave</source>
        <translation>它给出的路径下没有映像文件</translation>
    </message>
    <message>
        <source>a ROM size of %u bytes</source>
        <translation>ROM 大小为 %u 字节</translation>
    </message>
    <message>
        <source>%u save units, more than %u</source>
        <translation>%u 个存档单元，超过 %u 个</translation>
    </message>
    <message>
        <source>The file %s is empty.</source>
        <translation>文件 %s 是空的。</translation>
    </message>
    <message>
        <source>Cannot make a temporary folder in %s</source>
        <translation>无法在 %s 中创建临时文件夹</translation>
    </message>
    <message>
        <source>Cannot use USB (libusb): %s</source>
        <translation>无法使用 USB（libusb）：%s</translation>
    </message>
    <message>
        <source>Cannot open the writer %s: permission denied. Install the udev rule 60-qz-writer.rules (shipped in packaging/udev/) into /etc/udev/rules.d/, run &quot;udevadm control --reload &amp;&amp; udevadm trigger&quot; as root, then plug the writer in again (README, &quot;The real writer&quot;).</source>
        <translation>无法打开烧录器 %s：权限被拒绝。请把 udev 规则 60-qz-writer.rules（随附于 packaging/udev/）安装到 /etc/udev/rules.d/，以 root 身份运行“udevadm control --reload &amp;&amp; udevadm trigger”，然后重新插入烧录器（README，“The real writer”）。</translation>
    </message>
    <message>
        <source>Cannot open the writer %s: another program (or another qz) is using it.</source>
        <translation>无法打开烧录器 %s：另一个程序（或另一个 qz）正在使用它。</translation>
    </message>
    <message>
        <source>Cannot open the writer %s: it was unplugged.</source>
        <translation>无法打开烧录器 %s：它已被拔出。</translation>
    </message>
    <message>
        <source>Cannot open the writer %s: %s.</source>
        <translation>无法打开烧录器 %s：%s。</translation>
    </message>
    <message>
        <source>the flash of %s is erased: nothing to export</source>
        <translation>%s 的闪存已擦除：没有可导出的内容</translation>
    </message>
    <message>
        <source>The recovery file %s of a write that was cut off is still there (see the message before this one); nothing was written.</source>
        <translation>一次中断写入的恢复文件 %s 仍然存在（见上一条消息）；未写入任何内容。</translation>
    </message>
    <message>
        <source>This game probably does not have EEPROM saving support!

Continue EEPROM patching?</source>
        <translation>此游戏可能不支持 EEPROM 存档！

是否继续 EEPROM 补丁？</translation>
    </message>
    <message>
        <source>FAT</source>
        <translation>FAT</translation>
    </message>
    <message>
        <source>The manifest %s cannot be used: %s</source>
        <translation>清单 %s 无法使用：%s</translation>
    </message>
    <message>
        <source>it is no save folder manifest this program wrote</source>
        <translation>它不是本程序写入的存档清单</translation>
    </message>
    <message>
        <source>it lists read-back games, not saves</source>
        <translation>它列出的是读回的游戏，而不是存档</translation>
    </message>
    <message>
        <source>it lists saves, not read-back games</source>
        <translation>它列出的是存档，而不是读回的游戏</translation>
    </message>
    <message>
        <source>%s does not match the checksum its manifest names</source>
        <translation>%s 与其清单中的校验和不符</translation>
    </message>
    <message>
        <source>No save snapshot could be kept in %s: %s</source>
        <translation>无法在 %s 中保留存档快照：%s</translation>
    </message>
    <message>
        <source>There is no snapshot %s.</source>
        <translation>没有快照 %s。</translation>
    </message>
    <message>
        <source>Snapshot %s is damaged: %s</source>
        <translation>快照 %s 已损坏：%s</translation>
    </message>
    <message>
        <source>Slot %u, %s: save kept in %s</source>
        <translation>位置 %u，%s：存档已保存到 %s</translation>
    </message>
    <message>
        <source>Slot %u, %s: game read into %s</source>
        <translation>位置 %u，%s：游戏已读取到 %s</translation>
    </message>
    <message>
        <source>Slot %u, %s: save put back (kept from slot %u)</source>
        <translation>位置 %u，%s：存档已写回（保存自位置 %u）</translation>
    </message>
    <message>
        <source>Slot %u, %s: skipped, the game is not on this cartridge</source>
        <translation>位置 %u，%s：已跳过，该游戏不在此卡带上</translation>
    </message>
    <message>
        <source>Slot %u, %s: skipped, the game has no save area now</source>
        <translation>位置 %u，%s：已跳过，该游戏现在没有存档区</translation>
    </message>
    <message>
        <source>Slot %u, %s: skipped, the game&apos;s save area is smaller than the save</source>
        <translation>位置 %u，%s：已跳过，该游戏的存档区小于存档</translation>
    </message>
    <message>
        <source>Slot %u, %s: skipped, %s</source>
        <translation>位置 %u，%s：已跳过，%s</translation>
    </message>
    <message>
        <source>Slot %u: no save was kept from that slot</source>
        <translation>位置 %u：没有保存该位置的存档</translation>
    </message>
    <message>
        <source>The saves were kept first in snapshot %s; Restore From Snapshot (qz snapshots restore %s) brings them back.</source>
        <translation>存档已先保存在快照 %s 中；“从快照恢复”（qz snapshots restore %s）可将其恢复。</translation>
    </message>
    <message>
        <source>Nothing was changed. Make room there, or turn Keep Save Snapshots off (qz: --no-snapshot).</source>
        <translation>未做任何更改。请腾出空间，或关闭“保留存档快照”（qz：--no-snapshot）。</translation>
    </message>
    <message>
        <source>Save snapshot</source>
        <translation>存档快照</translation>
    </message>
    <message>
        <source>The writer was lost while the saves were read; nothing was changed.</source>
        <translation>读取存档时烧录器断开；未做任何更改。</translation>
    </message>
    <message>
        <source>The whole save RAM was put back from snapshot %s.</source>
        <translation>已从快照 %s 恢复全部存档内存。</translation>
    </message>
    <message>
        <source>Slot %u, %s: skipped, its directory entry claims save RAM past the end</source>
        <translation>位置 %u，%s：已跳过，其目录项声称的存档内存超出末尾</translation>
    </message>
    <message>
        <source>No game on the cartridge has a save area; nothing was written.</source>
        <translation>卡带上没有游戏有存档区；未写入任何内容。</translation>
    </message>
    <message>
        <source>No snapshots have been kept yet.</source>
        <translation>尚未保留任何快照。</translation>
    </message>
    <message>
        <source>The save file %s holds %llu bytes, more than the game&apos;s %u-byte save area.</source>
        <translation>存档文件 %s 有 %llu 字节，超过了游戏 %u 字节的存档区。</translation>
    </message>
    <message>
        <source>The save %s was put into the save area of %s.</source>
        <translation>存档 %s 已写入 %s 的存档区。</translation>
    </message>
    <message>
        <source>The save %s was put into the save area of %s; the 16-byte clock an emulator kept after it was left out.</source>
        <translation>存档 %s 已写入 %s 的存档区；模拟器附加的 16 字节时钟数据已略去。</translation>
    </message>
    <message>
        <source>The save of %s was not written: %s</source>
        <translation>%s 的存档未写入：%s</translation>
    </message>
    <message>
        <source>Read every game of the cartridge back into a folder
Save All Games</source>
        <translation>将卡带中的每个游戏读回到文件夹
保存所有游戏</translation>
    </message>
    <message>
        <source>Back up every game&apos;s save into a folder
Backup All Sram</source>
        <translation>将每个游戏的存档备份到文件夹
备份全部 SRAM</translation>
    </message>
    <message>
        <source>Put the saves of a Backup All Sram folder back onto their games
Restore All Sram</source>
        <translation>将“备份全部 SRAM”文件夹中的存档恢复到各自的游戏
恢复全部 SRAM</translation>
    </message>
    <message>
        <source>Put saves back from a snapshot kept before a job
Restore From Snapshot</source>
        <translation>从任务前保留的快照恢复存档
从快照恢复</translation>
    </message>
    <message>
        <source>Keep the whole save RAM as a snapshot before every job that can change it
Keep Save Snapshots</source>
        <translation>在每个可能更改存档 RAM 的任务之前将其完整保存为快照
保留存档快照</translation>
    </message>
    <message>
        <source>Write the selected game without the save file found beside it
Drop Save File</source>
        <translation>写入所选游戏时不带其旁边的存档文件
移除存档文件</translation>
    </message>
    <message>
        <source>%s + save</source>
        <translation>%s + 存档</translation>
    </message>
    <message>
        <source>Choose the folder to back every game&apos;s save up into</source>
        <translation>选择用于备份每个游戏存档的文件夹</translation>
    </message>
    <message>
        <source>Choose a folder Backup All Sram wrote</source>
        <translation>选择由“备份全部 SRAM”写入的文件夹</translation>
    </message>
    <message>
        <source>Choose the folder to read every game into</source>
        <translation>选择用于读出每个游戏的文件夹</translation>
    </message>
    <message>
        <source>The saves were written into %s:</source>
        <translation>存档已写入 %s：</translation>
    </message>
    <message>
        <source>The games were read into %s:</source>
        <translation>游戏已读出到 %s：</translation>
    </message>
    <message>
        <source>The saves of %s:</source>
        <translation>%s 中的存档：</translation>
    </message>
    <message>
        <source>The saves of snapshot %s:</source>
        <translation>快照 %s 中的存档：</translation>
    </message>
    <message>
        <source>The snapshots of the cartridge in the writer, newest first. Check the games whose saves go back, or a whole snapshot, and press Restore: each save goes onto its own game, wherever it is on the cartridge now.</source>
        <translation>烧录器中卡带的快照，最新的在前。勾选要恢复存档的游戏或整个快照，然后按“恢复”：每个存档都会回到它自己的游戏上，无论该游戏现在位于卡带的何处。</translation>
    </message>
    <message>
        <source>Kept</source>
        <translation>保存时间</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>之前的任务</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>存档</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>快照</translation>
    </message>
    <message>
        <source>Slot %u: %s</source>
        <translation>位置 %u：%s</translation>
    </message>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>恢复</translation>
    </message>
    <message>
        <source>Save RAM pattern (qz)</source>
        <translation>存档 RAM 测试图样 (qz)</translation>
    </message>
    <message>
        <source>1 block was written again after a read-back that differed. The cartridge&apos;s flash may be wearing out: ROM Check tests it.</source>
        <translation>1 个块回读不一致，已重新写入。卡带的闪存可能正在老化：ROM 检测可以测试它。</translation>
    </message>
    <message>
        <source>%u blocks were written again after a read-back that differed. The cartridge&apos;s flash may be wearing out: ROM Check tests it.</source>
        <translation>%u 个块回读不一致，已重新写入。卡带的闪存可能正在老化：ROM 检测可以测试它。</translation>
    </message>
    <message>
        <source>The cartridge holds no games to edit: write games onto it first.</source>
        <translation>卡带上没有可编辑的游戏：请先向卡带写入游戏。</translation>
    </message>
    <message>
        <source>The cartridge holds a game written without the boot loader: its games cannot be edited in place.</source>
        <translation>卡带上有一个未带引导程序写入的游戏：其游戏无法就地编辑。</translation>
    </message>
    <message>
        <source>Slot %u is not on the cartridge: it holds %u games.</source>
        <translation>槽位 %u 不在卡带上：卡带上有 %u 个游戏。</translation>
    </message>
    <message>
        <source>Slot %u is named twice.</source>
        <translation>槽位 %u 被指定了两次。</translation>
    </message>
    <message>
        <source>Place %u lies past the end of the menu: the last place is %u.</source>
        <translation>位置 %u 超出了菜单末尾：最后的位置是 %u。</translation>
    </message>
    <message>
        <source>No slot was named.</source>
        <translation>没有指定槽位。</translation>
    </message>
    <message>
        <source>%s does not fit: the games would end at 0x%06X, past the %u bytes of flash a write can use.</source>
        <translation>%s 放不下：游戏将结束于 0x%06X，超出了写入可用的 %u 字节闪存。</translation>
    </message>
    <message>
        <source>%s does not fit: its save area would end past the save RAM&apos;s 16 units.</source>
        <translation>%s 放不下：其存档区将超出存档 RAM 的 16 个单元。</translation>
    </message>
    <message>
        <source>%s does not fit: the menu lists at most 127 images behind the boot loader, with slots that rise.</source>
        <translation>%s 放不下：菜单在引导程序之后最多列出 127 个映像，且槽位须递增。</translation>
    </message>
    <message>
        <source>The cartridge already holds these games in this order: nothing is written.</source>
        <translation>卡带已按此顺序包含这些游戏：不写入任何内容。</translation>
    </message>
    <message>
        <source>%s moves from 0x%06X to 0x%06X: every erase block between the two places is read back and written again (erase blocks: %u).</source>
        <translation>%s 从 0x%06X 移到 0x%06X：两处之间的每个擦除块都会被读回并重新写入（擦除块：%u）。</translation>
    </message>
    <message>
        <source>%s is hidden in place: its %u KB stay on the cartridge as room that a later edit takes back.</source>
        <translation>%s 被就地隐藏：其 %u KB 作为空间留在卡带上，由之后的编辑收回。</translation>
    </message>
    <message>
        <source>This edit takes %u%% of the time of writing every game again: it rewrites %u of the %u erase blocks the games take.</source>
        <translation>此编辑耗时为重新写入所有游戏的 %u%%：它重写了 %u 个擦除块（游戏共占 %u 个）。</translation>
    </message>
    <message>
        <source>The cartridge no longer holds the games the edit was planned on; nothing was written. Read the cartridge again and plan the edit anew.</source>
        <translation>卡带上已不再是规划此编辑时的游戏；未写入任何内容。请重新读取卡带并重新规划编辑。</translation>
    </message>
    <message>
        <source>%s takes %u bytes once prepared for writing, more than the %u bytes planned for it; nothing was written.</source>
        <translation>%s 准备写入后占用 %u 字节，超过为其规划的 %u 字节；未写入任何内容。</translation>
    </message>
    <message>
        <source>The edit journal %s could not be written (%s); nothing was written.</source>
        <translation>无法写入编辑日志 %s（%s）；未写入任何内容。</translation>
    </message>
    <message>
        <source>The journal of a cut edit is still there (%s); nothing was written.</source>
        <translation>中断的编辑的日志仍然存在（%s）；未写入任何内容。</translation>
    </message>
    <message>
        <source>An edit of this cartridge was cut off after its new games were whole; it was finished, and its journal %s removed.</source>
        <translation>对此卡带的一次编辑在其新游戏完整后被中断；已将其完成，并删除了日志 %s。</translation>
    </message>
    <message>
        <source>An edit of this cartridge was cut off before it ended; the games and saves were put back as they were before it, from the journal %s.</source>
        <translation>对此卡带的一次编辑在结束前被中断；已根据日志 %s 将游戏和存档恢复为编辑之前的样子。</translation>
    </message>
    <message>
        <source>The journal %s of a cut edit belongs to another cartridge; it was kept and nothing was written. Put that cartridge in the writer, or delete the file to give the edit up.</source>
        <translation>中断的编辑的日志 %s 属于另一张卡带；已保留该日志，未写入任何内容。请将那张卡带插入烧录器，或删除该文件以放弃此编辑。</translation>
    </message>
    <message>
        <source>The journal %s of a cut edit cannot be used: %s. It was kept and nothing was written; delete it to give the edit up.</source>
        <translation>中断的编辑的日志 %s 无法使用：%s。已保留该日志，未写入任何内容；删除它即可放弃此编辑。</translation>
    </message>
    <message>
        <source>An edit of this cartridge was cut off, and putting its games back did not read back as it should; the journal %s was kept. Try again with the cartridge seated well, or delete the file to give the edit up.</source>
        <translation>对此卡带的一次编辑被中断，恢复其游戏后读回的内容与预期不符；已保留日志 %s。请将卡带插好后重试，或删除该文件以放弃此编辑。</translation>
    </message>
    <message>
        <source>The journal %s of a cut edit was written for a cartridge like this one, but nothing left on this one shows whether it is the same. Put the games of the journal back onto this cartridge?</source>
        <translation>中断的编辑的日志 %s 是为一张与此类似的卡带写入的，但此卡带上没有任何内容能表明是否为同一张。要将日志中的游戏恢复到此卡带上吗？</translation>
    </message>
    <message>
        <source>The writer was lost while a cut edit was dealt with; the journal %s stays and is used at the next connection.</source>
        <translation>处理中断的编辑时烧录器断开；日志 %s 保留，将在下次连接时使用。</translation>
    </message>
    <message>
        <source>The edit is done, but its journal could not be removed: %s. Delete it, or it undoes the edit at the next connection.</source>
        <translation>编辑已完成，但无法删除其日志：%s。请删除它，否则它会在下次连接时撤销此编辑。</translation>
    </message>
    <message>
        <source>its checksum does not match: it is damaged</source>
        <translation>其校验和不符：已损坏</translation>
    </message>
    <message>
        <source>it is no edit journal this program wrote</source>
        <translation>它不是本程序写入的编辑日志</translation>
    </message>
    <message>
        <source>it was written for the writer %s</source>
        <translation>它是为烧录器 %s 写入的</translation>
    </message>
    <message>
        <source>%s still read back different from what was written at 0x%06X after three tries; the edit stopped there.</source>
        <translation>%s 在尝试三次后，于 0x%06X 处读回的内容仍与写入的不同；编辑在此停止。</translation>
    </message>
    <message>
        <source>The flash still read back different from what was written at 0x%06X after three tries; the edit stopped there.</source>
        <translation>闪存在尝试三次后，于 0x%06X 处读回的内容仍与写入的不同；编辑在此停止。</translation>
    </message>
    <message>
        <source>%s has no GBA header, so the menu could not find it; nothing was written.</source>
        <translation>%s 没有 GBA 文件头，菜单将无法找到它；未写入任何内容。</translation>
    </message>
    <message>
        <source>Change the cartridge as planned above?</source>
        <translation>按上述计划修改卡带吗？</translation>
    </message>
    <message>
        <source>%s move to new places: every erase block from 0x%06X to 0x%06X is read back and written again (erase blocks: %u).</source>
        <translation>%s 移到新位置：从 0x%06X 到 0x%06X 的每个擦除块都会被读回并重新写入（擦除块：%u）。</translation>
    </message>
    <message>
        <source>Verified</source>
        <translation>已验证</translation>
    </message>
    <message>
        <source>Bad dump</source>
        <translation>坏转储</translation>
    </message>
    <message>
        <source>Differs</source>
        <translation>不符</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>数据库</translation>
    </message>
    <message>
        <source>Known dump: %s</source>
        <translation>已知转储：%s</translation>
    </message>
    <message>
        <source>Known bad dump: %s</source>
        <translation>已知坏转储：%s</translation>
    </message>
    <message>
        <source>Matches no entry; the nearest is %s of %llu bytes (this dump has %llu)</source>
        <translation>没有匹配的条目；最接近的是 %s，%llu 字节（此转储为 %llu 字节）</translation>
    </message>
    <message>
        <source>Matches no entry; the nearest is %s of %llu bytes, whose checksums differ</source>
        <translation>没有匹配的条目；最接近的是 %s，%llu 字节，校验和不同</translation>
    </message>
    <message>
        <source>Matches no entry of the database</source>
        <translation>与数据库中的任何条目都不匹配</translation>
    </message>
    <message>
        <source>The ROM database %s cannot be used: %s.</source>
        <translation>无法使用 ROM 数据库 %s：%s。</translation>
    </message>
    <message>
        <source>it is not well-formed XML (%s, at byte %llu)</source>
        <translation>它不是格式正确的 XML（%s，位于第 %llu 字节）</translation>
    </message>
    <message>
        <source>it is no ROM database: its root element is &lt;%s&gt;, not &lt;datafile&gt;</source>
        <translation>它不是 ROM 数据库：根元素是 &lt;%s&gt;，而不是 &lt;datafile&gt;</translation>
    </message>
    <message>
        <source>it declares a document type of its own (a DOCTYPE with an internal subset, where entities are defined), which a ROM database never needs</source>
        <translation>它声明了自己的文档类型（带内部子集的 DOCTYPE，实体在其中定义），ROM 数据库从不需要它</translation>
    </message>
    <message>
        <source>it refers to the entity &amp;%s;, which a ROM database never needs</source>
        <translation>它引用了实体 &amp;%s;，ROM 数据库从不需要它</translation>
    </message>
    <message>
        <source>the ROM %s has a size that is not a number of bytes (%s)</source>
        <translation>ROM %s 的大小不是字节数（%s）</translation>
    </message>
    <message>
        <source>the ROM %s has a crc that is not 8 hex digits (%s)</source>
        <translation>ROM %s 的 CRC 不是 8 位十六进制数（%s）</translation>
    </message>
    <message>
        <source>the ROM %s has a sha1 that is not 40 hex digits (%s)</source>
        <translation>ROM %s 的 SHA-1 不是 40 位十六进制数（%s）</translation>
    </message>
    <message>
        <source>it lists no ROM with a checksum</source>
        <translation>它没有列出任何带校验和的 ROM</translation>
    </message>
    <message>
        <source>ROM Databases (*.dat,*.xml)|*.dat;*.xml|All Files (*.*)|*.*||</source>
        <translation>ROM 数据库 (*.dat,*.xml)|*.dat;*.xml|所有文件 (*.*)|*.*||</translation>
    </message>
    <message>
        <source>Job Log</source>
        <translation>任务日志</translation>
    </message>
    <message>
        <source>Time (UTC)</source>
        <translation>时间（UTC）</translation>
    </message>
    <message>
        <source>Writer</source>
        <translation>烧录器</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>游戏</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>On a real writer (s, modelled)</source>
        <translation>真实烧录器上（秒，模型估算）</translation>
    </message>
    <message>
        <source>Show the jobs run on the writers, the last one at the bottom
Job Log</source>
        <translation>显示在烧录器上运行过的任务，最近的在最下方
任务日志</translation>
    </message>
    <message>
        <source>The cartridge has not been read yet: put it into the writer first.</source>
        <translation>尚未读取卡带：请先将卡带插入烧录器。</translation>
    </message>
    <message>
        <source>The list no longer shows the cartridge as it is (%s is not where the list has it). Take the cartridge out and put it back to read it again.</source>
        <translation>列表已不再反映卡带的实际内容（%s 不在列表所示的位置）。请取出卡带再插回，以重新读取。</translation>
    </message>
    <message>
        <source>Only a game that is not yet on the cartridge can be written alone.</source>
        <translation>只有尚未写入卡带的游戏才能单独写入。</translation>
    </message>
    <message>
        <source>Write the list&apos;s changes to the cartridge in place: games removed, moved and added between others
Apply Changes
Apply</source>
        <translation>将列表的更改就地写入卡带：删除、移动以及插入到其他游戏之间的游戏
应用更改
应用</translation>
    </message>
    <message>
        <source>&amp;Apply Changes...</source>
        <translation>应用更改(&amp;A)...</translation>
    </message>
    <message>
        <source>What happens on the cartridge. Every other game keeps its image and its save, byte for byte; a save moves with its game.</source>
        <translation>卡带上将发生的变化。其他每个游戏的映像和存档都逐字节保持不变；存档随其游戏一起移动。</translation>
    </message>
    <message>
        <source>Slot</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>游戏</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>变化</translation>
    </message>
    <message>
        <source>Stays</source>
        <translation>保持不变</translation>
    </message>
    <message>
        <source>Moves (was slot %u)</source>
        <translation>移动（原位置 %u）</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新增</translation>
    </message>
    <message>
        <source>Taken off</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Erase blocks of 256 KB: %u erased and programmed, %u programmed only, %u untouched.</source>
        <translation>256 KB 擦除块：%u 个擦除并编程，%u 个仅编程，%u 个不动。</translation>
    </message>
    <message>
        <source>Time on a writer: %s (writing every game again: %s).</source>
        <translation>在烧录器上的用时：%s（全部游戏重新写入：%s）。</translation>
    </message>
    <message>
        <source>Save units of 16 KB moved with their games: %u.</source>
        <translation>随游戏移动的 16 KB 存档单元：%u。</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>说明：</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>The changes are on the cartridge. Erase blocks erased and programmed: %u; programmed only: %u.</source>
        <translation>更改已写入卡带。擦除并编程的擦除块：%u；仅编程：%u。</translation>
    </message>
    <message>
        <source>%u blocks read back different and were erased and programmed again.</source>
        <translation>%u 个块回读不一致，已重新擦除并编程。</translation>
    </message>
    <message>
        <source>The writer was lost during the changes: they are finished or undone when it is found again with this cartridge.</source>
        <translation>更改过程中烧录器断开：再次检测到装有此卡带的烧录器时，更改将被完成或撤销。</translation>
    </message>
    <message>
        <source>The changes cannot be made: %s</source>
        <translation>无法进行这些更改：%s</translation>
    </message>
    <message>
        <source>0x%07X -&gt; 0x%07X</source>
        <translation>0x%07X -&gt; 0x%07X</translation>
    </message>
    <message>
        <source>0x%07X</source>
        <translation>0x%07X</translation>
    </message>
    <message>
        <source>No writer at %s. Writers attached: %s.</source>
        <translation>%s 上没有烧录器。已连接的烧录器：%s。</translation>
    </message>
    <message>
        <source>No writer at %s, and no other writer is attached.</source>
        <translation>%s 上没有烧录器，也没有连接其他烧录器。</translation>
    </message>
    <message>
        <source>Running the writer firmware.</source>
        <translation>正在运行烧录器固件。</translation>
    </message>
    <message>
        <source>A bare controller waiting for the loader to send the writer firmware (qz driver status).</source>
        <translation>空白控制器，正在等待加载程序发送烧录器固件（qz driver status）。</translation>
    </message>
    <message>
        <source>Folder %s.</source>
        <translation>文件夹 %s。</translation>
    </message>
    <message>
        <source>Folder %s; the default device, as no real writer is attached.</source>
        <translation>文件夹 %s；因为没有连接真实烧录器，它是默认设备。</translation>
    </message>
    <message>
        <source>No folder yet at %s (qz virtual create makes it).</source>
        <translation>%s 尚无文件夹（qz virtual create 可创建）。</translation>
    </message>
    <message>
        <source>Folder %s, served by the writer firmware in the emulated controller.</source>
        <translation>文件夹 %s，由模拟控制器中的烧录器固件提供。</translation>
    </message>
    <message>
        <source>Writer: %s</source>
        <translation>烧录器：%s</translation>
    </message>
    <message>
        <source>The writer to work on</source>
        <translation>要使用的烧录器</translation>
    </message>
    <message>
        <source>The list holds games or changes not yet written to this cartridge. Choosing another writer drops them from the list. Choose %s?</source>
        <translation>列表中有尚未写入此卡带的游戏或更改。选择其他烧录器会将它们从列表中移除。要选择 %s 吗？</translation>
    </message>
</context>
</TS>
