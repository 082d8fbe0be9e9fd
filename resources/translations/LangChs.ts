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
        <source>Save every game of the cartridge into files
Save All Games</source>
        <translation>将卡中的每个游戏保存到文件
保存所有游戏</translation>
    </message>
    <message>
        <source>Read the selected game back from the cartridge into a file
Save Current Game</source>
        <translation>从卡中读出所选游戏并保存到文件
保存当前游戏</translation>
    </message>
    <message>
        <source>Back up the whole save RAM into a file
Backup All Sram</source>
        <translation>将全部存档 RAM 备份到文件
备份全部 SRAM</translation>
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
        <source>The recovery file could not be removed (%s). Delete it before the writer is next used, or the games just written are taken off the cartridge again.</source>
        <translation>无法删除恢复文件（%s）。请在下次使用烧录器之前将其删除，否则刚写入的游戏会再次从卡带上移除。</translation>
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
</context>
</TS>
